#include "platform/Trash.h"

#include "platform/FileSystem.h"

#include <QDir>

#include <unistd.h>

namespace {

QString userTrashFiles()
{
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is invalid and ignored.
    const QString base = QDir::isAbsolutePath(dataHome)
        ? dataHome
        : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Trash/files");
}

// The same folder, also when one of the two paths goes through a link (a home
// folder reached through one).
bool isSameFolder(const FileSystem &fs, const QString &a, const QString &b)
{
    const std::optional<FileIdentity> first = fs.identity(a);
    const std::optional<FileIdentity> second = fs.identity(b);
    return first && second && first->device == second->device && first->inode == second->inode;
}

} // namespace

bool isInTrash(const FileSystem &fs, const QString &path)
{
    // What a drop mostly holds has no "files" folder in its path: that is all
    // such a path costs.
    if (!path.contains(QLatin1String("/files/")))
        return false;
    const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'));
    const QString uid = QString::number(::getuid());
    // The last part is the entry itself: only what lies below "files" counts.
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        if (parts.at(i) != QLatin1String("files"))
            continue;
        const QString &owner = parts.at(i - 1);
        if (owner == QLatin1String(".Trash-") + uid)
            return true;
        if (owner == uid && i >= 2 && parts.at(i - 2) == QLatin1String(".Trash"))
            return true;
        if (owner == QLatin1String("Trash")
            && isSameFolder(fs, parts.mid(0, i + 1).join(QLatin1Char('/')), userTrashFiles()))
            return true;
    }
    return false;
}
