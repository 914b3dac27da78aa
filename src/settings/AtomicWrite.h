#pragma once

#include <QByteArray>
#include <QString>

// Replaces (or creates) the file at path with data. Where the folder allows
// it, the bytes go to a temporary file beside the target that is renamed over
// it once complete and flushed, so readers see either the old file or the
// new one, never a part. A folder that refuses new files (a read-only shared
// folder holding a writable file) gets the existing file written in place
// instead. False, with the old file as it was, when neither way works.
bool writeFileAtomically(const QString &path, const QByteArray &data);
