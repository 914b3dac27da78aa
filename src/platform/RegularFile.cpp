/*
 * Reads a whole file in one bounded pass and tells through a status why it could not: nothing
 * there, no regular file, over the caller's limit, or an error. readRegularFile fills a
 * RegularFileRead, and problem turns its status into text for the log, empty for Read and Missing.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString RegularFileRead::problem(qint64 maxBytes) const
{
    switch (status) {
    case Read:
    case Missing:
        break;
    case NotRegular:
        return QStringLiteral("it is no regular file");
    case TooLarge:
        return QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
    case Failed:
        return QStringLiteral("it cannot be read");
    }
    return {};
}

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer; the type and size are then
    // checked through this descriptor, so the file checked is the file read.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT || errno == ENOTDIR ? RegularFileRead::Missing
                                                    : RegularFileRead::Failed,
                {}};
    RegularFileRead result{RegularFileRead::Read, {}};
    struct stat info = {};
    if (::fstat(fd, &info) != 0) {
        result.status = RegularFileRead::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        result.status = RegularFileRead::NotRegular;
    } else if (info.st_size > maxBytes) {
        result.status = RegularFileRead::TooLarge;
    } else {
        // Room for what the file holds and one byte more, which tells a file
        // that grew while read; the room grows only as the file does (a
        // kernel file reports no size), up to one byte past the limit.
        const qsizetype limit = qsizetype(maxBytes) + 1;
        // A 10-byte file with a limit of 100 starts with 11 bytes of room; a file reporting size 0
        // starts with 1 and doubles to 2, 4, 8 and so on, never past 101.
        result.bytes.resize(qsizetype(info.st_size) + 1);
        qsizetype size = 0;
        while (size < limit) {
            if (size == result.bytes.size())
                result.bytes.resize(qMin(limit, 2 * size));
            const ssize_t count =
                ::read(fd, result.bytes.data() + size, size_t(result.bytes.size() - size));
            // A read interrupted by a signal is tried again rather than counted as a failure.
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                result.status = RegularFileRead::Failed;
                break;
            }
            if (count == 0)
                break;
            size += count;
        }
        // Only a file holding more than maxBytes lets size reach the limit, so this tells one that
        // grew past the limit or reported no size.
        if (size > maxBytes)
            result.status = RegularFileRead::TooLarge;
        // Bytes are kept only for a full read; every other status gives them back empty.
        result.bytes.truncate(result.status == RegularFileRead::Read ? size : 0);
    }
    ::close(fd);
    return result;
}
