#include "settings/AtomicWrite.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAllAt(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The whole content of a regular file, or nothing with ok false.
QByteArray readAll(int fd, qint64 size, bool &ok)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    ok = done == bytes.size();
    return bytes;
}

// Writes data over the existing regular file at path. The room for the new
// contents is reserved first, so a full disk fails before a byte of the old
// file changes; a write that fails all the same puts the old bytes back.
bool writeInPlace(const QString &path, const QByteArray &data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const QByteArray old = ok ? readAll(fd, st.st_size, ok) : QByteArray();
    ok = ok && (data.isEmpty() || ::posix_fallocate(fd, 0, data.size()) == 0);
    if (ok) {
        const bool written =
            writeAllAt(fd, data) && ::ftruncate(fd, data.size()) == 0 && ::fsync(fd) == 0;
        if (!written) {
            writeAllAt(fd, old);
            (void)::ftruncate(fd, old.size());
        }
        ok = written;
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

bool writeFileAtomically(const QString &path, const QByteArray &data)
{
    // QSaveFile writes beside the target and renames on commit (flushed
    // first); its own direct-write fallback would truncate the old file
    // before writing the new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QFile::exists(path) && writeInPlace(path, data);
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
