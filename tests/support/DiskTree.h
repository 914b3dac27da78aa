#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include "platform/FileSystem.h"

// Everything under root as "relative path" -> content: "<dir>" for a folder,
// "-> target" for a link (never followed), the bytes for a file. Two trees
// compare equal exactly when they hold the same entries with the same content.
inline QMap<QString, QByteArray> treeOf(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString rel = QDir(root).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            out[rel] = "-> " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            out[rel] = "<dir>";
        } else {
            QFile f(info.filePath());
            out[rel] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
    }
    return out;
}

// The content of a file that is copied in several pieces, with no period a
// piece's length could share, so a piece put in the wrong place shows.
inline QByteArray severalPieces()
{
    QByteArray content(3 * FileSystem::FirstCopyPiece + 17, '\0');
    QRandomGenerator(37).fillRange(reinterpret_cast<quint32 *>(content.data()),
                                   content.size() / qsizetype(sizeof(quint32)));
    return content;
}
