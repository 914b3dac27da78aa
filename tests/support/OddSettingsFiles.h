#pragma once

#include "settings/SettingsFileRead.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

// What may stand at a settings or list file's name that the program does not
// read, and what stands there afterwards, to see that it was left as it was.
enum class NotReadFile { Fifo, LinkToDevZero, Folder, TooLarge };

// A file too large is a good one, only too long: line repeated past the limit.
inline bool placeNotReadFile(NotReadFile kind, const QString &path, const QByteArray &line)
{
    switch (kind) {
    case NotReadFile::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case NotReadFile::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case NotReadFile::Folder:
        return QDir().mkdir(path);
    case NotReadFile::TooLarge: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly)
            && file.write(line.repeated(MaxSettingsFileBytes / line.size() + 1)) > 0;
    }
    }
    return false;
}

// A link's target, "folder", "special", or a regular file's checksum.
inline QString whatStandsAt(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (!info.isFile())
        return QStringLiteral("special");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
}

Q_DECLARE_METATYPE(NotReadFile)
