#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

// Why a file's time could not be read.
class FileTimeError : public std::runtime_error
{
public:
    enum Reason {
        EmptyPath, // no path at all
        NotFound,  // no such file (a folder, a missing folder or a name no path can hold count too)
        Unreadable, // the file exists but the system refused its status
    };

    FileTimeError(Reason reason, const QString &path);

    Reason reason() const { return m_reason; }
    QString path() const { return m_path; }

private:
    Reason m_reason;
    QString m_path;
};

// The three times of a file that the property report prints. Each call reads
// afresh from the file system, so a file that vanishes between two reads makes
// the second one fail.
class FileTimeSource
{
public:
    enum Kind { Creation, LastAccess, LastWrite };

    virtual ~FileTimeSource() = default;
    // The time in local time (the zone rules in force at that date). An invalid
    // QDateTime when the file system keeps no such time (a creation time on
    // file systems that don't record one). Throws FileTimeError.
    virtual QDateTime fileTime(const QString &path, Kind kind) const = 0;
};

// Production: statx, following symbolic links.
class StatxFileTimes : public FileTimeSource
{
public:
    QDateTime fileTime(const QString &path, Kind kind) const override;
};

// A Windows file time (100-nanosecond intervals since 1601-01-01 UTC) written
// "%d/%d/%d %d:%d:%d" (year, month, day, hour, minute, second, no leading
// zeros) after adding an offset from UTC in seconds east, the same offset for
// every date: the current local offset, as the clock's now() carries it.
// Empty when the value is out of the convertible range.
QString FileTimeToDateStr(quint64 fileTime, qint64 utcOffsetSeconds);
