#include "properties/core/FileTimes.h"

#include <QDate>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

FileTimeError::FileTimeError(Reason reason, const QString &path)
    : std::runtime_error(QStringLiteral("file time of \"%1\" unavailable").arg(path).toStdString())
    , m_reason(reason)
    , m_path(path)
{}

QDateTime StatxFileTimes::fileTime(const QString &path, Kind kind) const
{
    if (path.isEmpty())
        throw FileTimeError(FileTimeError::EmptyPath, path);
    if (path.contains(QChar(0)))
        throw FileTimeError(FileTimeError::NotFound, path);

    const unsigned int wanted = kind == Creation ? STATX_BTIME
        : kind == LastAccess                     ? STATX_ATIME
                                                 : STATX_MTIME;
    struct statx status
    {};
    if (statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_TYPE | wanted, &status)
        != 0) {
        const int error = errno;
        const bool missing =
            error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP;
        throw FileTimeError(missing ? FileTimeError::NotFound : FileTimeError::Unreadable, path);
    }
    if (S_ISDIR(status.stx_mode))
        throw FileTimeError(FileTimeError::NotFound, path);
    if (!(status.stx_mask & wanted))
        return {};

    const struct statx_timestamp &time = kind == Creation ? status.stx_btime
        : kind == LastAccess                              ? status.stx_atime
                                                          : status.stx_mtime;
    return QDateTime::fromSecsSinceEpoch(time.tv_sec, Qt::LocalTime);
}

QString FileTimeToDateStr(quint64 fileTime, qint64 utcOffsetSeconds)
{
    constexpr qint64 TicksPerSecond = 10'000'000;
    constexpr qint64 SecondsPerDay = 86'400;
    // Calendar conversion takes only values with the top bit clear.
    constexpr quint64 Largest = 0x7FFF'FFFF'FFFF'FFFFull;

    if (fileTime > Largest)
        return {};
    const qint64 utc = qint64(fileTime);
    const qint64 offset = utcOffsetSeconds * TicksPerSecond;
    if ((offset > 0 && utc > qint64(Largest) - offset) || (offset < 0 && utc < -offset))
        return {};

    const qint64 seconds = (utc + offset) / TicksPerSecond;
    const QDate date = QDate(1601, 1, 1).addDays(seconds / SecondsPerDay);
    const qint64 inDay = seconds % SecondsPerDay;
    return QString::asprintf("%d/%d/%d %d:%d:%d", date.year(), date.month(), date.day(),
                             int(inDay / 3600), int(inDay / 60 % 60), int(inDay % 60));
}
