#pragma once

#include <QString>

class FileSystem;

// Whether path names something inside a trash's "files" folder, where the
// desktop keeps this user's trashed files, each beside a record of where it
// came from: the user's own trash ($XDG_DATA_HOME/Trash, default
// ~/.local/share/Trash) and a volume's ".Trash-<uid>" or ".Trash/<uid>".
// A file renamed there is one its record no longer finds, so it can't be
// restored. A volume's trash is known by its name alone, wherever it stands.
bool isInTrash(const FileSystem &fs, const QString &path);
