#pragma once

// File times for report tests, fixed so the golden lines don't depend on the disk.

#include "properties/core/FileTimes.h"

#include <QDateTime>
#include <QFileInfo>

// Fixed times for every existing file, different per kind so their order shows;
// the same refusals as the real source for anything else, and a refusal of
// the status of the one file named unreadable.
class FakeFileTimes : public FileTimeSource
{
public:
    QString unreadable;

    QDateTime fileTime(const QString &path, Kind kind) const override
    {
        if (path.isEmpty())
            throw FileTimeError(FileTimeError::EmptyPath, path);
        if (path == unreadable)
            throw FileTimeError(FileTimeError::Unreadable, path);
        if (!QFileInfo(path).isFile())
            throw FileTimeError(FileTimeError::NotFound, path);
        const int n = int(kind) + 1;
        return QDateTime(QDate(2024, n, n + 1), QTime(n + 2, n + 3, n + 4));
    }
};
