#include "DiskTree.h"

#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <cerrno>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

fs::path nativePath(const QString &path)
{
    return fs::path(FileSystem::encodeName(path).toStdString());
}

QString textOf(const fs::path &path)
{
    return FileSystem::decodeName(QByteArray::fromStdString(path.string()));
}

QString kindName(DiskItem::Kind kind)
{
    switch (kind) {
    case DiskItem::File:
        return QStringLiteral("file");
    case DiskItem::Folder:
        return QStringLiteral("folder");
    case DiskItem::Link:
        return QStringLiteral("link");
    case DiskItem::Fifo:
        return QStringLiteral("fifo");
    }
    return QString();
}

int modeOf(const fs::directory_entry &entry)
{
    return int(entry.symlink_status().permissions() & fs::perms::mask);
}

} // namespace

namespace DiskTree {

bool build(const QString &root, const QList<DiskItem> &items, QString &error)
{
    for (const DiskItem &item : items) {
        const fs::path path = nativePath(root + QLatin1Char('/') + item.path);
        std::error_code ec;
        fs::create_directories(item.kind == DiskItem::Folder ? path : path.parent_path(), ec);
        if (!ec && item.kind == DiskItem::Link)
            fs::create_symlink(nativePath(item.data), path, ec);
        if (!ec && item.kind == DiskItem::Fifo && ::mkfifo(path.c_str(), 0644) != 0)
            ec = std::error_code(errno, std::generic_category());
        if (!ec && item.kind == DiskItem::File) {
            std::ofstream file(path, std::ios::binary | std::ios::out);
            const QByteArray data = item.data.toUtf8();
            if (!file || !file.write(data.constData(), data.size()))
                ec = std::make_error_code(std::errc::io_error);
        }
        // Last, so a file is written before it may become read-only.
        if (!ec && item.mode >= 0)
            fs::permissions(path, fs::perms(item.mode), ec);
        if (ec) {
            error = QStringLiteral("cannot make %1 %2: %3")
                        .arg(kindName(item.kind), item.path, QString::fromStdString(ec.message()));
            return false;
        }
    }
    return true;
}

QMap<QString, DiskItem> read(const QString &root)
{
    QMap<QString, DiskItem> items;
    const fs::path base = nativePath(root);
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator();
         ++it) {
        const QString relative = textOf(it->path().lexically_relative(base).generic_string());
        if (it->is_symlink()) {
            items.insert(relative,
                         {DiskItem::Link, relative, textOf(fs::read_symlink(it->path()))});
        } else if (it->is_fifo()) {
            items.insert(relative, {DiskItem::Fifo, relative, QString()});
        } else if (it->is_directory()) {
            items.insert(relative, {DiskItem::Folder, relative, QString(), modeOf(*it)});
        } else {
            std::ifstream file(it->path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
            const QString content =
                file.is_open() ? QString::fromStdString(bytes) : QStringLiteral("<unreadable>");
            items.insert(relative, {DiskItem::File, relative, content, modeOf(*it)});
        }
    }
    return items;
}

QStringList compare(const QList<DiskItem> &expected, const QMap<QString, DiskItem> &actual)
{
    QStringList differences;
    QMap<QString, DiskItem> wanted;
    for (const DiskItem &item : expected) {
        wanted.insert(item.path, item);
        for (int slash = item.path.indexOf(QLatin1Char('/')); slash > 0;
             slash = item.path.indexOf(QLatin1Char('/'), slash + 1)) {
            const QString folder = item.path.left(slash);
            if (!wanted.contains(folder))
                wanted.insert(folder, {DiskItem::Folder, folder, QString()});
        }
    }
    for (const DiskItem &want : wanted) {
        const auto found = actual.constFind(want.path);
        if (found == actual.cend()) {
            differences << QStringLiteral("missing %1 %2").arg(kindName(want.kind), want.path);
        } else if (found->kind != want.kind) {
            differences << QStringLiteral("%1: expected a %2, found a %3")
                               .arg(want.path, kindName(want.kind), kindName(found->kind));
        } else if (want.mode >= 0 && found->mode != want.mode) {
            differences << QStringLiteral("%1 %2: expected mode %3, found %4")
                               .arg(kindName(want.kind), want.path, QString::number(want.mode, 8),
                                    QString::number(found->mode, 8));
        } else if (found->data != want.data) {
            differences
                << QStringLiteral("%1 %2: expected %3, found %4")
                       .arg(kindName(want.kind), want.path, quoted(want.data), quoted(found->data));
        }
    }
    for (const DiskItem &item : actual)
        if (!wanted.contains(item.path))
            differences << QStringLiteral("unexpected %1 %2").arg(kindName(item.kind), item.path);
    return differences;
}

} // namespace DiskTree
