#pragma once

#include "RealWindow.h"

#include <QDir>
#include <QFile>

// Where the program started on a RealDesktop keeps its settings: the
// individual settings folder under the desktop's config home. Made before the
// start, so the program never falls back to its own folder in the build tree.
inline QString settingsFolder(const RealDesktop &desktop)
{
    const QString folder = desktop.configHome() + QStringLiteral("/Murenkai/Vantiro");
    QDir().mkpath(folder);
    return folder;
}

inline QString settingsFile(const RealDesktop &desktop)
{
    return settingsFolder(desktop) + QStringLiteral("/Vantiro.ini");
}

inline bool writeSettingsFile(const RealDesktop &desktop, const QByteArray &text)
{
    QFile file(settingsFile(desktop));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A footer list of two entries: a drop panel opened without one shows a
// notice first.
inline bool writeFooterList(const RealDesktop &desktop)
{
    QFile file(settingsFolder(desktop) + QStringLiteral("/$uQorv_Name.Txt"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write("yyyymmdd\r\nyymmdd\r\n") > 0;
}

// Titles of the program's windows, as parts a window search matches.
inline const QString SettingsWindowTitle = QStringLiteral("ヴェルモラ");
inline const QString MessageBoxTitle = QStringLiteral("Velmora");
