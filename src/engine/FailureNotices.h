#pragma once

#include <QString>

// The notices the renaming operations show when they could not do their work.

// Adding a footer: the rename (rename mode) or the backup copy (backup mode)
// of a file or folder failed.
QString addingFailureText(int langNum, bool isFolder, bool backup);

// Removing a footer; code tells the date-footer removal's cases apart and is
// empty for the text-footer removal.
QString removalFailureText(int langNum, const QString &code);
