#pragma once

#include "platform/RegularFile.h"

#include <QList>
#include <QString>

#include <utility>

// The settings and list files that were there at start but were not read (see
// readSettingsFile). The program works on its defaults and leaves each file
// as it is; one box at start names each file and why it was not read.
class FilesNotRead
{
public:
    // Notes how reading the file at path went; only a file not read counts.
    void note(const QString &path, RegularFileRead::Status status);
    bool isEmpty() const { return m_files.isEmpty(); }
    // The start-up box's text in the language langNum picks.
    QString notice(int langNum) const;

private:
    QList<std::pair<QString, RegularFileRead::Status>> m_files;
};
