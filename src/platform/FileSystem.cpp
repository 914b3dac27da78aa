#include "platform/FileSystem.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString FileSystem::LongPathPrefix = QStringLiteral("\\\\?\\");

namespace {

QByteArray nativePath(const QString &path)
{
    return FileSystem::encodeName(FileSystem::stripLongPathPrefix(path));
}

// "/" stays: the root has no other name.
QByteArray withoutTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

constexpr char16_t EscapedByteBase = 0xDC00;

bool isEscapedByte(const QString &text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    return u >= EscapedByteBase + 0x80 && u <= EscapedByteBase + 0xFF
        && !(i > 0 && text.at(i - 1).isHighSurrogate());
}

// The code point of the valid UTF-8 sequence at bytes[i] and its length;
// length 0 when the byte starts none.
std::pair<char32_t, int> utf8Sequence(const QByteArray &bytes, qsizetype i)
{
    const uchar lead = uchar(bytes.at(i));
    const int length = lead >= 0xC2 && lead <= 0xDF ? 2
        : lead >= 0xE0 && lead <= 0xEF              ? 3
        : lead >= 0xF0 && lead <= 0xF4              ? 4
                                                    : 0;
    if (length == 0 || i + length > bytes.size())
        return {0, 0};
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const uchar next = uchar(bytes.at(i + k));
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (next & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

// Closes a descriptor on every way out, exceptions included.
class Fd
{
public:
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    Fd(Fd &&other) noexcept
        : m_fd(other.release())
    {}
    Fd &operator=(Fd &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // close() reports late write errors (network file systems), so a copy checks it.
    bool close()
    {
        const int fd = release();
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

struct DirCloser
{
    void operator()(DIR *dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// A directory stream over a duplicate of fd, so the caller keeps its descriptor.
DirHandle openDirStream(int fd)
{
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return nullptr;
    DIR *dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return nullptr;
    }
    return DirHandle(dir);
}

bool isDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The entry's type without following a link; DT_UNKNOWN file systems cost a stat.
unsigned char entryType(int dirFd, const dirent *entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type;
    struct stat st;
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return DT_UNKNOWN;
    if (S_ISDIR(st.st_mode))
        return DT_DIR;
    if (S_ISREG(st.st_mode))
        return DT_REG;
    if (S_ISLNK(st.st_mode))
        return DT_LNK;
    return DT_UNKNOWN;
}

// How much of a file one call copies. Each piece takes about PieceTime,
// whatever the disk's speed, as its size follows from how long the one
// before took: events let through between pieces wait little for one to
// end, and the calls stay few enough to cost nothing beside the copy. A
// piece is a whole number of LeastPiece, so every piece starts on a page:
// pieces that start inside one copied a gigabyte a fifth slower.
class PieceSize
{
public:
    size_t next(off_t left) const { return size_t(std::min(left, m_bytes)); }

    void took(ssize_t copied, std::chrono::steady_clock::duration time)
    {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time).count();
        const double fitting =
            double(copied) * double(PieceTime.count()) / double(std::max<qint64>(ns, 1));
        const off_t bytes = off_t(std::clamp(fitting, double(LeastPiece), double(MostPiece)));
        m_bytes = bytes - bytes % LeastPiece;
    }

private:
    static constexpr std::chrono::nanoseconds PieceTime = std::chrono::milliseconds(2);
    static constexpr off_t LeastPiece = 64 << 10;
    static constexpr off_t MostPiece = 64 << 20;
    off_t m_bytes = FileSystem::FirstCopyPiece;
};

bool kernelCannotCopy(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP
        || error == EPERM || error == EBADF;
}

// Copies at most length bytes of in from offset to out's position: the
// bytes copied, 0 at the file's end, -1 on failure. The kernel copies (or
// clones) without a round trip through user space; where it can't (some
// file systems, older kernels), byKernel turns false and a buffer carries
// this piece and the rest.
ssize_t copyPiece(int in, loff_t &offset, int out, size_t length, bool &byKernel)
{
    while (byKernel) {
        const ssize_t n = ::copy_file_range(in, &offset, out, nullptr, length, 0);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (!kernelCannotCopy(errno))
            return -1;
        byKernel = false;
    }
    thread_local std::vector<char> buffer(1 << 20);
    ssize_t got;
    do
        got = ::pread(in, buffer.data(), std::min(length, buffer.size()), offset);
    while (got < 0 && errno == EINTR);
    for (ssize_t done = 0; done < got;) {
        const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
        if (put < 0 && errno != EINTR)
            return -1;
        done += std::max<ssize_t>(put, 0);
    }
    if (got > 0)
        offset += got;
    return got;
}

// Copies the size bytes that in held when opened, from its start whatever its
// position, to out's position; a file that shrinks meanwhile ends the copy
// early. progress runs between the pieces.
bool copyData(int in, int out, off_t size, const FileSystem::Progress &progress)
{
    PieceSize piece;
    bool byKernel = true;
    loff_t offset = 0;
    while (offset < size) {
        const auto start = std::chrono::steady_clock::now();
        const ssize_t n = copyPiece(in, offset, out, piece.next(size - offset), byKernel);
        if (n <= 0)
            return n == 0;
        piece.took(n, std::chrono::steady_clock::now() - start);
        if (progress && offset < size)
            progress();
    }
    return true;
}

// Fills out from in and gives it the source's mode and times.
bool fillFrom(int in, const struct stat &source, int out, const FileSystem::Progress &progress)
{
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    return copyData(in, out, source.st_size, progress) && ::fchmod(out, source.st_mode & 07777) == 0
        && ::futimens(out, times) == 0;
}

// A file its owner may not write is one the user protected, and nothing
// replaces it. Read from the mode: root passes every access check.
bool isWriteProtected(const struct stat &st)
{
    return (st.st_mode & S_IWUSR) == 0;
}

// target with its last component replaced by a fresh hidden name.
QByteArray temporarySibling(const QByteArray &target)
{
    const int slash = target.lastIndexOf('/');
    return target.left(slash + 1) + ".vantiro-"
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// Makes something at a fresh hidden sibling of target through make, which
// answers whether it made it there; the name it made, empty when it could not
// (errno then says why).
QByteArray atTemporarySibling(const QByteArray &target,
                              const std::function<bool(const QByteArray &)> &make)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray temp = temporarySibling(target);
        if (make(temp))
            return temp;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// Copies the open regular file in (whose stat is source) to target, relative
// to dirFd. Without failIfExists an existing target is replaced only once the
// new content is complete and on disk, by a rename from a sibling temporary file.
// With failIfExists, errno is EEXIST after a failure because the target exists.
constexpr int CreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;

// A file made at a name nothing stands at, even a dangling link: errno is
// EEXIST when something does.
Fd createNew(int dirFd, const QByteArray &target)
{
    return Fd(::openat(dirFd, target.constData(), CreateFlags, S_IRUSR | S_IWUSR));
}

// Fills the file out, just made at target, from in; one that cannot be
// completed is taken back.
bool completeNew(Fd &out, int in, const struct stat &source, int dirFd, const QByteArray &target,
                 const FileSystem::Progress &progress)
{
    if (fillFrom(in, source, out.get(), progress) && out.close())
        return true;
    out.reset();
    ::unlinkat(dirFd, target.constData(), 0);
    errno = EIO;
    return false;
}

bool copyRegular(int in, const struct stat &source, int dirFd, const QByteArray &target,
                 bool failIfExists, const FileSystem::Progress &progress)
{
    if (failIfExists) {
        Fd out = createNew(dirFd, target);
        return out.valid() && completeNew(out, in, source, dirFd, target, progress);
    }

    struct stat existing;
    if (::fstatat(dirFd, target.constData(), &existing, 0) == 0) {
        if (existing.st_dev == source.st_dev && existing.st_ino == source.st_ino)
            return false; // onto itself: the rename would leave the same data, or none
        if (S_ISDIR(existing.st_mode) || isWriteProtected(existing))
            return false;
    }
    Fd out;
    const QByteArray temp = atTemporarySibling(target, [&](const QByteArray &name) {
        out = createNew(dirFd, name);
        return out.valid();
    });
    if (temp.isEmpty())
        return false;
    if (fillFrom(in, source, out.get(), progress) && ::fdatasync(out.get()) == 0 && out.close()
        && ::renameat(dirFd, temp.constData(), dirFd, target.constData()) == 0)
        return true;
    out.reset();
    ::unlinkat(dirFd, temp.constData(), 0);
    return false;
}

// Opens a regular file for copying; a FIFO must not block the open.
bool openRegular(int dirFd, const char *name, int extraFlags, Fd &in, struct stat &st)
{
    in.reset(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags));
    return in.valid() && ::fstat(in.get(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes everything inside the open folder that can be removed; links are
// removed, never followed.
void removeContents(int dirFd)
{
    DirHandle dir = openDirStream(dirFd);
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir.get())) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        if (entry->d_type != DT_DIR && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            continue;
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN && errno != EISDIR)
            continue; // cannot be removed: passed over
        Fd sub(::openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub.valid())
            continue;
        removeContents(sub.get());
        sub.reset();
        ::unlinkat(dirFd, entry->d_name, AT_REMOVEDIR);
    }
}

struct FileId
{
    dev_t dev;
    ino_t ino;
    bool operator==(const FileId &o) const { return dev == o.dev && ino == o.ino; }
    bool operator!=(const FileId &o) const { return !(*this == o); }
};

FileId idOf(const struct stat &st)
{
    return {st.st_dev, st.st_ino};
}

FileIdentity identityOf(const struct stat &st)
{
    const bool folder = S_ISDIR(st.st_mode);
    return {quint64(st.st_dev), quint64(st.st_ino), folder ? 0 : qint64(st.st_size),
            folder ? 0 : qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Records the entry just made at name in dirFd.
void recordMade(MadeEntries &made, int dirFd, const char *name)
{
    struct stat st;
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        made.add(identityOf(st));
}

// Removes from the open folder, deepest first, what a stopped copy made and
// finds as it made it; what another program saved or changed meanwhile
// stays, and so do the folders that hold it. Folders that were there before
// (a merge) are gone through but stay. A folder the copy has already given a
// read-only mode is made writable again first, so its contents can go.
void takeBack(int dirFd, const MadeEntries &made)
{
    DirHandle dir = openDirStream(dirFd);
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir.get())) {
        const char *name = entry->d_name;
        struct stat st;
        if (isDotOrDotDot(name) || ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool ours = made.holds(identityOf(st));
        if (!S_ISDIR(st.st_mode)) {
            if (ours)
                ::unlinkat(dirFd, name, 0);
            continue;
        }
        Fd sub(::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!sub.valid())
            continue;
        if (ours)
            ::fchmod(sub.get(), S_IRWXU);
        takeBack(sub.get(), made);
        sub.reset();
        if (ours)
            ::unlinkat(dirFd, name, AT_REMOVEDIR);
    }
}

// Makes a link named to in toDirFd with the target text of the link from in fromDirFd.
bool copyLinkAt(int fromDirFd, const char *from, int toDirFd, const char *to)
{
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t len = ::readlinkat(fromDirFd, from, link.data(), link.size() - 1);
    if (len < 0 || size_t(len) >= link.size() - 1)
        return false;
    link[size_t(len)] = '\0';
    return ::symlinkat(link.data(), toDirFd, to) == 0;
}

// Puts a link with the target text of the link from in fromDirFd at to in
// toDirFd, in place of a file or link standing there: made under a temporary
// name and renamed over, so one of the two is always there. rename(2) never
// puts a link over a folder. A write-protected file is refused, as a copied
// file refuses it.
bool replaceWithLink(int fromDirFd, const char *from, int toDirFd, const char *to)
{
    struct stat existing;
    if (::fstatat(toDirFd, to, &existing, 0) == 0 && isWriteProtected(existing))
        return false;
    const QByteArray temp = atTemporarySibling(QByteArray(to), [&](const QByteArray &name) {
        return copyLinkAt(fromDirFd, from, toDirFd, name.constData());
    });
    if (temp.isEmpty())
        return false;
    if (::renameat(toDirFd, temp.constData(), toDirFd, to) == 0)
        return true;
    ::unlinkat(toDirFd, temp.constData(), 0);
    return false;
}

// Copies the contents of the open folder src into the open folder dst; what
// it creates goes into made. Links are copied as links; anything that is
// neither file, folder nor link cannot be copied. avoid is the target root,
// never copied into itself. failIfExists: an entry already at a name in dst
// stops the copy. progress runs between the entries and the pieces of a file.
bool copyContents(int srcFd, int dstFd, const FileId &avoid, bool failIfExists, MadeEntries &made,
                  const FileSystem::Progress &progress)
{
    DirHandle dir = openDirStream(srcFd);
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir.get())) {
        const char *name = entry->d_name;
        if (isDotOrDotDot(name))
            continue;
        switch (entryType(srcFd, entry)) {
        case DT_DIR: {
            struct stat st;
            Fd src(::openat(srcFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!src.valid() || ::fstat(src.get(), &st) != 0 || idOf(st) == avoid)
                return false;
            if (::mkdirat(dstFd, name, S_IRWXU) == 0)
                recordMade(made, dstFd, name);
            else if (errno != EEXIST || failIfExists)
                return false;
            Fd dst(::openat(dstFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!dst.valid()
                || !copyContents(src.get(), dst.get(), avoid, failIfExists, made, progress))
                return false;
            const struct timespec times[2] = {st.st_atim, st.st_mtim};
            if (::fchmod(dst.get(), st.st_mode & 07777) != 0 || ::futimens(dst.get(), times) != 0)
                return false;
            break;
        }
        case DT_REG: {
            Fd in;
            struct stat st;
            if (!openRegular(srcFd, name, O_NOFOLLOW, in, st))
                return false;
            const QByteArray target = QByteArray::fromRawData(name, qsizetype(std::strlen(name)));
            if (copyRegular(in.get(), st, dstFd, target, true, progress))
                recordMade(made, dstFd, name);
            else if (errno != EEXIST || failIfExists
                     || !copyRegular(in.get(), st, dstFd, target, false, progress))
                return false;
            break;
        }
        case DT_LNK:
            if (copyLinkAt(srcFd, name, dstFd, name))
                recordMade(made, dstFd, name);
            else if (errno != EEXIST || failIfExists || !replaceWithLink(srcFd, name, dstFd, name))
                return false;
            break;
        default:
            return false;
        }
        if (progress)
            progress();
    }
    return true;
}

} // namespace

QString FileSystem::decodeName(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar byte = uchar(bytes.at(i));
        if (byte < 0x80) {
            text += QChar(byte);
            ++i;
            continue;
        }
        const auto [code, length] = utf8Sequence(bytes, i);
        if (length == 0) {
            text += QChar(char16_t(EscapedByteBase + byte));
            ++i;
        } else if (QChar::requiresSurrogates(code)) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
            i += length;
        } else {
            text += QChar(char16_t(code));
            i += length;
        }
    }
    return text;
}

QByteArray FileSystem::encodeName(const QString &path)
{
    // As long in bytes as in units, and no "?" (what an unpaired surrogate
    // may become): every character was ASCII, so none was an escaped byte.
    // That is nearly every name.
    const QByteArray utf8 = path.toUtf8();
    if (utf8.size() == path.size() && !utf8.contains('?'))
        return utf8;
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscapedByte(path, i))
            continue;
        bytes += QStringView(path).mid(runStart, i - runStart).toUtf8();
        bytes += char(path.at(i).unicode() - EscapedByteBase);
        runStart = i + 1;
    }
    if (runStart == 0)
        return utf8;
    return bytes + QStringView(path).mid(runStart).toUtf8();
}

QString FileSystem::stripLongPathPrefix(const QString &path)
{
    static const QLatin1StringView prefix("\\\\?\\");
    return path.startsWith(prefix) ? path.mid(prefix.size()) : path;
}

bool FileSystem::fileExists(const QString &path) const
{
    struct stat st;
    return ::stat(nativePath(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FileSystem::directoryExists(const QString &path) const
{
    struct stat st;
    return ::stat(nativePath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

FileSystem::Move moveResult(bool done)
{
    if (done)
        return FileSystem::Move::Done;
    return errno == EEXIST ? FileSystem::Move::Taken : FileSystem::Move::Failed;
}

} // namespace

FileSystem::Move FileSystem::moveNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return Move::Done;
    if (errno != EINVAL && errno != ENOSYS)
        return moveResult(false);
    // A file system without the no-replace flag: a hard link can't replace
    // either; a folder can't be linked, so it is checked just before the move.
    struct stat st;
    if (::lstat(source.constData(), &st) != 0)
        return Move::Failed;
    if (!S_ISDIR(st.st_mode)) {
        if (::link(source.constData(), target.constData()) != 0)
            return moveResult(false);
        return ::unlink(source.constData()) == 0 ? Move::Done : Move::Failed;
    }
    if (::lstat(target.constData(), &st) == 0)
        return Move::Taken;
    return errno == ENOENT && ::rename(source.constData(), target.constData()) == 0 ? Move::Done
                                                                                    : Move::Failed;
}

bool FileSystem::moveReplace(const QString &from, const QString &to)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    struct stat src, dst;
    if (::lstat(source.constData(), &src) != 0 || S_ISDIR(src.st_mode))
        return false;
    if (::stat(target.constData(), &dst) == 0) {
        // rename(2) between two names of one file does nothing and succeeds.
        struct stat followed;
        if (S_ISDIR(dst.st_mode) || isWriteProtected(dst)
            || (::stat(source.constData(), &followed) == 0 && idOf(followed) == idOf(dst)))
            return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

bool FileSystem::copyFile(const QString &from, const QString &to, bool failIfExists,
                          const Progress &progress)
{
    Fd in;
    struct stat st;
    if (!openRegular(AT_FDCWD, nativePath(from).constData(), 0, in, st))
        return false;
    return copyRegular(in.get(), st, AT_FDCWD, nativePath(to), failIfExists, progress);
}

FileSystem::Copy FileSystem::copyNoReplace(const QString &from, const QString &to,
                                           const Progress &progress)
{
    // The target first: a taken name costs one call, and the source is
    // opened only for the name the copy gets.
    const QByteArray target = nativePath(to);
    Fd out = createNew(AT_FDCWD, target);
    if (!out.valid())
        return errno == EEXIST ? Copy::Taken : Copy::Failed;
    Fd in;
    struct stat st;
    if (openRegular(AT_FDCWD, nativePath(from).constData(), 0, in, st))
        return completeNew(out, in.get(), st, AT_FDCWD, target, progress) ? Copy::Done
                                                                          : Copy::Failed;
    out.reset();
    ::unlinkat(AT_FDCWD, target.constData(), 0);
    return Copy::Failed;
}

bool FileSystem::deleteFile(const QString &path)
{
    return ::unlink(nativePath(path).constData()) == 0;
}

bool FileSystem::removeEmptyFolder(const QString &path)
{
    return ::rmdir(nativePath(path).constData()) == 0;
}

namespace {

bool makeDirectories(const QByteArray &folder)
{
    const QByteArray path = withoutTrailingSlashes(folder);
    if (path.isEmpty())
        return false;
    if (::mkdir(path.constData(), 0777) == 0)
        return true;
    struct stat st;
    if (errno == EEXIST)
        return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
    if (errno != ENOENT)
        return false;
    const int slash = path.lastIndexOf('/');
    if (slash <= 0 || !makeDirectories(path.left(slash)))
        return false;
    return ::mkdir(path.constData(), 0777) == 0
        || (errno == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode));
}

} // namespace

bool FileSystem::forceDirectories(const QString &path)
{
    return makeDirectories(nativePath(path));
}

FileSystem::FolderCreation FileSystem::makeFolder(const QString &path)
{
    const QByteArray native = withoutTrailingSlashes(nativePath(path));
    if (::mkdir(native.constData(), 0777) == 0)
        return FolderCreation::Created;
    return errno == EEXIST ? FolderCreation::Exists : FolderCreation::Failed;
}

bool FileSystem::copyLink(const QString &from, const QString &to)
{
    return copyLinkAt(AT_FDCWD, withoutTrailingSlashes(nativePath(from)).constData(), AT_FDCWD,
                      withoutTrailingSlashes(nativePath(to)).constData());
}

bool FileSystem::isLink(const QString &path) const
{
    struct stat st;
    return ::lstat(withoutTrailingSlashes(nativePath(path)).constData(), &st) == 0
        && S_ISLNK(st.st_mode);
}

std::optional<FileIdentity> FileSystem::identity(const QString &path) const
{
    struct stat st;
    if (::lstat(withoutTrailingSlashes(nativePath(path)).constData(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

QString FileSystem::realPath(const QString &path) const
{
    char resolved[PATH_MAX];
    return ::realpath(nativePath(path).constData(), resolved) ? decodeName(QByteArray(resolved))
                                                              : QString();
}

bool FileSystem::forEachEntry(const QString &folder,
                              const std::function<bool(const Entry &)> &visit) const
{
    Fd fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return false;
    DirHandle dir = openDirStream(fd.get());
    if (!dir)
        return false;
    while (const dirent *entry = ::readdir(dir.get())) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        const unsigned char type = entryType(fd.get(), entry);
        if (!visit({decodeName(QByteArray(entry->d_name)), type == DT_DIR, type == DT_LNK}))
            break;
    }
    return true;
}

FileSystem::TreeDelete FileSystem::deleteTree(const QString &path)
{
    // O_NOFOLLOW: a link, even one to a folder, is no folder to empty; a
    // trailing "/" would make the kernel follow it all the same.
    const QByteArray native = withoutTrailingSlashes(nativePath(path));
    Fd fd(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid())
        return TreeDelete::Refused;
    // The working folder is refused like a missing one: emptying it under the
    // process (the settings folder, say) is never what a caller meant.
    struct stat folder, working;
    if (::fstat(fd.get(), &folder) != 0
        || (::stat(".", &working) == 0 && idOf(folder) == idOf(working)))
        return TreeDelete::Refused;
    removeContents(fd.get());
    fd.reset();
    ::rmdir(native.constData());
    return TreeDelete::Done;
}

// Into an existing target the trees merge: a file of the same name is replaced
// (through a temporary file, so the old one survives a failed copy), a link or
// a file where a folder goes stops the copy. The first failure ends it, the
// refusal of a write-protected file included.
bool FileSystem::copyTree(const QString &source, const QString &target, bool failIfExists,
                          const Progress &progress)
{
    const QByteArray targetPath = withoutTrailingSlashes(nativePath(target));
    Fd src(::open(nativePath(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat srcStat, dstStat;
    if (!src.valid() || ::fstat(src.get(), &srcStat) != 0)
        return false;
    bool madeTarget = ::mkdir(targetPath.constData(), 0777) == 0;
    const int slash = targetPath.lastIndexOf('/');
    if (!madeTarget && errno == ENOENT && slash > 0 && makeDirectories(targetPath.left(slash)))
        madeTarget = ::mkdir(targetPath.constData(), 0777) == 0;
    if (!madeTarget && (failIfExists || !makeDirectories(targetPath)))
        return false;
    // A link at the target's name leads outside the named folder: never followed.
    Fd dst(::open(targetPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    bool copied =
        dst.valid() && ::fstat(dst.get(), &dstStat) == 0 && idOf(srcStat) != idOf(dstStat);
    MadeEntries made;
    copied =
        copied && copyContents(src.get(), dst.get(), idOf(dstStat), failIfExists, made, progress);
    if (!copied) {
        if (dst.valid())
            takeBack(dst.get(), made);
        if (madeTarget)
            ::rmdir(targetPath.constData());
    }
    return copied;
}
