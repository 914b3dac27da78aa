#pragma once

// Writes shortcut (.lnk) files byte by byte for the tests, laid out as the
// documented shell-link format describes them.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QtEndian>

struct LinkSpec
{
    QString target;     // local base path; no link info when empty
    QString pathSuffix; // common path suffix
    QString workDir;    // no working-folder string when empty
    QString arguments;  // no argument string when empty
    quint16 hotKey = 0;
    quint32 showCmd = 1;
    bool unicodeStrings = true;   // string data in UTF-16
    bool unicodeLinkInfo = false; // link info carries the Unicode path too
    bool forceNoLinkInfo = false;
};
Q_DECLARE_METATYPE(LinkSpec)

class LinkBytes
{
public:
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
    }
    void raw(const QByteArray &b) { m_bytes.append(b); }
    void zeros(int n) { m_bytes.append(QByteArray(n, '\0')); }
    void ansiZ(const QString &s)
    {
        m_bytes.append(s.toLocal8Bit());
        m_bytes.append('\0');
    }
    void utf16(const QString &s)
    {
        for (QChar c : s)
            u16(c.unicode());
    }
    void utf16Z(const QString &s)
    {
        utf16(s);
        u16(0);
    }
    qsizetype size() const { return m_bytes.size(); }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

inline QByteArray linkInfoBytes(const LinkSpec &spec)
{
    const quint32 headerSize = spec.unicodeLinkInfo ? 0x24 : 0x1C;
    LinkBytes volume; // drive type 3 (fixed), serial 0, empty label
    volume.u32(0x11);
    volume.u32(3);
    volume.u32(0);
    volume.u32(0x10);
    volume.raw(QByteArray(1, '\0'));

    LinkBytes paths;
    const quint32 volumeOffset = headerSize;
    const quint32 baseOffset = volumeOffset + quint32(volume.size());
    paths.ansiZ(spec.target);
    const quint32 suffixOffset = baseOffset + quint32(paths.size());
    paths.ansiZ(spec.pathSuffix);
    const quint32 baseUnicodeOffset = baseOffset + quint32(paths.size());
    quint32 suffixUnicodeOffset = 0;
    if (spec.unicodeLinkInfo) {
        paths.utf16Z(spec.target);
        suffixUnicodeOffset = baseOffset + quint32(paths.size());
        paths.utf16Z(spec.pathSuffix);
    }

    LinkBytes info;
    info.u32(headerSize + quint32(volume.size() + paths.size()));
    info.u32(headerSize);
    info.u32(1); // volume id and local base path
    info.u32(volumeOffset);
    info.u32(baseOffset);
    info.u32(0); // no network link
    info.u32(suffixOffset);
    if (spec.unicodeLinkInfo) {
        info.u32(baseUnicodeOffset);
        info.u32(suffixUnicodeOffset);
    }
    info.raw(volume.bytes());
    info.raw(paths.bytes());
    return info.bytes();
}

inline QByteArray shellLinkBytes(const LinkSpec &spec)
{
    const QString name = QStringLiteral("a shortcut");
    const QString icon = QStringLiteral("icon.ico");
    quint32 flags = 0x1 | 0x4 | 0x40; // id list, name, icon location
    if (!spec.target.isEmpty())
        flags |= 0x2;
    if (!spec.workDir.isEmpty())
        flags |= 0x10;
    if (!spec.arguments.isEmpty())
        flags |= 0x20;
    if (spec.unicodeStrings)
        flags |= 0x80;
    if (spec.forceNoLinkInfo)
        flags |= 0x100;

    LinkBytes link;
    link.u32(0x4C);
    link.raw(QByteArray::fromHex("0114020000000000C000000000000046"));
    link.u32(flags);
    link.u32(0x20); // archive attribute
    link.zeros(24); // creation, access and write times
    link.u32(0);    // file size
    link.u32(0);    // icon index
    link.u32(spec.showCmd);
    link.u16(spec.hotKey);
    link.zeros(10);

    link.u16(6); // id list: one item of four bytes and the terminator
    link.raw(QByteArray::fromHex("0400AABB0000"));
    if (!spec.target.isEmpty())
        link.raw(linkInfoBytes(spec));

    const auto counted = [&](const QString &s) {
        link.u16(quint16(s.size()));
        if (spec.unicodeStrings)
            link.utf16(s);
        else
            link.raw(s.toLocal8Bit());
    };
    counted(name);
    if (!spec.workDir.isEmpty())
        counted(spec.workDir);
    if (!spec.arguments.isEmpty())
        counted(spec.arguments);
    counted(icon);
    link.u32(0); // terminal extra-data block
    return link.bytes();
}
