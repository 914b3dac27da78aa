#include "Workspace.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

void flatFilePath(char (&out)[PATH_MAX], const char *folder, int i, const char *footer)
{
    std::snprintf(out, sizeof out, "%s/report-%05d%s.txt", folder, i, footer);
}

namespace {

QString nameOf(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

TreeSize sizeOfTree(const QString &root)
{
    namespace fs = std::filesystem;
    TreeSize size;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(QFile::encodeName(root).toStdString(), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            ++size.files;
            size.bytes += qint64(it->file_size(ec));
        }
    }
    return size;
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile left(a);
    QFile right(b);
    if (!left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly)
        || left.size() != right.size())
        return false;
    constexpr qint64 Chunk = 1 << 20;
    while (!left.atEnd()) {
        if (left.read(Chunk) != right.read(Chunk))
            return false;
    }
    return true;
}

bool sameContent(const QString &source, const QString &copy)
{
    namespace fs = std::filesystem;
    const fs::path from = QFile::encodeName(source).toStdString();
    const fs::path to = QFile::encodeName(copy).toStdString();
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path there = to / it->path().lexically_relative(from);
        if (it->is_symlink(ec)) {
            const bool sameLink = fs::is_symlink(there, ec)
                && fs::read_symlink(there, ec) == fs::read_symlink(it->path(), ec);
            if (!sameLink && !sameBytes(nameOf(it->path()), nameOf(there)))
                return false;
        } else if (it->is_directory(ec)) {
            if (!fs::is_directory(there, ec))
                return false;
        } else if (it->is_regular_file(ec) && !sameBytes(nameOf(it->path()), nameOf(there))) {
            return false;
        }
    }
    return !ec && sizeOfTree(source) == sizeOfTree(copy);
}

Workspace::Workspace()
    : m_dir(QDir::tempPath() + QStringLiteral("/vantiro-bench-XXXXXX"))
{}

bool Workspace::makeFlatFolder(const QString &folder, int count, int fileBytes) const
{
    const QByteArray native = QFile::encodeName(folder);
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray content(fileBytes, 'x');
    char name[PATH_MAX];
    for (int i = 0; i < count; ++i) {
        flatFilePath(name, native.constData(), i, "");
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, content.constData(), size_t(fileBytes)) != fileBytes
            || ::close(fd) != 0)
            return false;
    }
    return true;
}

namespace {

// Bytes that no file system compresses or shares: a xorshift sequence.
std::vector<char> noise()
{
    std::vector<char> pattern(2 << 20);
    quint32 state = 2463534242u;
    for (char &c : pattern) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    return pattern;
}

bool writeFile(const QString &path, qint64 size, const std::vector<char> &pattern, size_t shift)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    for (qint64 done = 0; ok && done < size;) {
        // Content differs from file to file, so nothing can share blocks.
        const size_t from = (shift + size_t(done)) % (pattern.size() / 2);
        const size_t chunk = size_t(std::min<qint64>(size - done, qint64(pattern.size() / 2)));
        const ssize_t put = ::write(fd, pattern.data() + from, chunk);
        ok = put > 0;
        done += put;
    }
    return ::close(fd) == 0 && ok;
}

} // namespace

bool Workspace::makeTree(const QString &root, int files, qint64 bytes) const
{
    constexpr int Large = 4;
    if (files <= Large)
        return false;
    QStringList folders{root};
    for (int d = 0; d < 10; ++d) {
        const QString top = root + QStringLiteral("/dept-%1").arg(d);
        folders << top;
        for (int s = 0; s < 5; ++s)
            folders << top + QStringLiteral("/sub-%1").arg(s);
    }
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder))
            return false;
    }

    const std::vector<char> pattern = noise();

    const qint64 largeSize = bytes * 4 / 5 / Large;
    const qint64 smallMean = (bytes - largeSize * Large) / (files - Large);
    for (int k = 0; k < files; ++k) {
        // Small sizes run from a fifth to nine fifths of the mean, evenly.
        const qint64 size = k < Large ? largeSize : smallMean * (5 + 2 * (k % 9 - 4)) / 5;
        const QString name = folders.at(k % folders.size())
            + (k < Large ? QStringLiteral("/archive-%1.bin") : QStringLiteral("/note-%1.txt"))
                  .arg(k);
        if (!writeFile(name, size, pattern, size_t(k) * 4099))
            return false;
    }
    return QDir().mkpath(root + QStringLiteral("/dept-0/empty"))
        && ::symlink(
               QByteArray("note-" + QByteArray::number(Large) + ".txt").constData(),
               QFile::encodeName(folders.at(Large % folders.size()) + "/link-to-note").constData())
        == 0;
}

bool Workspace::makeFile(const QString &path, qint64 bytes) const
{
    return writeFile(path, bytes, noise(), 0);
}
