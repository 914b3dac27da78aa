#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The data of one shortcut (.lnk) file.
struct TLinkFileInfo
{
    QString Filename;   // the target path
    QString WorkDir;    // the working folder
    QString Arguments;  // the whole argument text
    quint16 Hotkey = 0; // low byte the key code, high byte the modifiers
    qint32 ShowCmd = 0; // a Windows show-window value
};

// Reads a shortcut file. A path whose extension is not ".lnk" (any case), a
// path that is no regular file, a file that cannot be read and bytes that are
// no valid shortcut give the empty record.
TLinkFileInfo GetLinkFileInfo(const QString &FileName);

// Parses the bytes of a shortcut file; nothing when they are no valid
// shortcut. The input is treated as hostile: every size and offset is checked
// against the bytes present.
std::optional<TLinkFileInfo> parseShellLink(const QByteArray &bytes);
