#include "properties/core/ShellLink.h"

#include "platform/PathText.h"
#include "platform/RegularFile.h"

#include <cstring>

namespace {

// Each text is read into a buffer of this many characters.
constexpr int MaxTextLength = 1024;
// Shortcut files are a few kilobytes; a larger file named ".lnk" is no shortcut.
constexpr qint64 MaxFileSize = 1 << 20;

constexpr quint32 HeaderSize = 0x4C;
const char LinkClsid[16] = {'\x01', '\x14', '\x02', '\x00', '\x00', '\x00', '\x00', '\x00',
                            '\xC0', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x46'};

enum LinkFlag : quint32 {
    HasLinkTargetIDList = 0x1,
    HasLinkInfo = 0x2,
    HasName = 0x4,
    HasRelativePath = 0x8,
    HasWorkingDir = 0x10,
    HasArguments = 0x20,
    HasIconLocation = 0x40,
    IsUnicode = 0x80,
    ForceNoLinkInfo = 0x100,
};

constexpr quint32 VolumeIDAndLocalBasePath = 0x1;
// The link-info header is this long when it carries the Unicode offsets.
constexpr quint32 LinkInfoHeaderWithUnicode = 0x24;
constexpr quint32 LinkInfoMinimumSize = 0x1C;

// Little-endian reads within one range of the bytes; any read past its end fails.
class Bytes
{
public:
    Bytes(const QByteArray &data, qsizetype begin, qsizetype end)
        : m_data(data)
        , m_begin(begin)
        , m_end(end)
    {}

    qsizetype size() const { return m_end - m_begin; }

    bool u16(qsizetype at, quint16 &out) const
    {
        if (at < 0 || at > size() - 2)
            return false;
        out = quint16(byte(at) | byte(at + 1) << 8);
        return true;
    }

    bool u32(qsizetype at, quint32 &out) const
    {
        quint16 low, high;
        if (!u16(at, low) || !u16(at + 2, high))
            return false;
        out = quint32(low) | quint32(high) << 16;
        return true;
    }

    // An 8-bit text ending in a zero byte, in the system's code page.
    std::optional<QString> ansiZ(qsizetype at) const
    {
        if (at < 0 || at >= size())
            return std::nullopt;
        const char *start = m_data.constData() + m_begin + at;
        const void *zero = memchr(start, 0, size_t(size() - at));
        if (!zero)
            return std::nullopt;
        return QString::fromLocal8Bit(start, static_cast<const char *>(zero) - start);
    }

    // A UTF-16 text ending in a zero code unit.
    std::optional<QString> unicodeZ(qsizetype at) const
    {
        QString text;
        for (quint16 unit; u16(at, unit); at += 2) {
            if (unit == 0)
                return text;
            text.append(QChar(unit));
        }
        return std::nullopt;
    }

    // count characters, two bytes each when unicode.
    std::optional<QString> counted(qsizetype at, quint16 count, bool unicode) const
    {
        const qsizetype length = unicode ? qsizetype(count) * 2 : count;
        if (at < 0 || at > size() - length)
            return std::nullopt;
        const char *start = m_data.constData() + m_begin + at;
        if (!unicode)
            return QString::fromLocal8Bit(start, length);
        QString text;
        text.reserve(count);
        for (qsizetype i = 0; i < length; i += 2) {
            quint16 unit = 0;
            u16(at + i, unit);
            text.append(QChar(unit));
        }
        return text;
    }

private:
    uint byte(qsizetype at) const { return uchar(m_data.at(m_begin + at)); }

    const QByteArray &m_data;
    qsizetype m_begin;
    qsizetype m_end;
};

// The target path kept in the link-info structure: the local base path (its
// Unicode form when present) followed by the common path suffix. Empty when
// the structure holds no local path.
std::optional<QString> linkInfoPath(const Bytes &info)
{
    quint32 headerSize, flags, localBasePathOffset, commonPathSuffixOffset;
    if (!info.u32(4, headerSize) || !info.u32(8, flags) || !info.u32(16, localBasePathOffset)
        || !info.u32(24, commonPathSuffixOffset))
        return std::nullopt;
    if (!(flags & VolumeIDAndLocalBasePath))
        return QString();

    std::optional<QString> base = info.ansiZ(localBasePathOffset);
    std::optional<QString> suffix = info.ansiZ(commonPathSuffixOffset);
    if (headerSize >= LinkInfoHeaderWithUnicode) {
        quint32 baseUnicodeOffset, suffixUnicodeOffset;
        if (!info.u32(28, baseUnicodeOffset) || !info.u32(32, suffixUnicodeOffset))
            return std::nullopt;
        if (baseUnicodeOffset != 0)
            base = info.unicodeZ(baseUnicodeOffset);
        if (suffixUnicodeOffset != 0)
            suffix = info.unicodeZ(suffixUnicodeOffset);
    }
    if (!base || !suffix)
        return std::nullopt;
    return *base + *suffix;
}

} // namespace

std::optional<TLinkFileInfo> parseShellLink(const QByteArray &bytes)
{
    const Bytes file(bytes, 0, bytes.size());
    quint32 headerSize, flags, showCommand;
    quint16 hotKey;
    if (!file.u32(0, headerSize) || headerSize != HeaderSize || bytes.size() < qsizetype(HeaderSize)
        || memcmp(bytes.constData() + 4, LinkClsid, sizeof LinkClsid) != 0)
        return std::nullopt;
    file.u32(20, flags);
    file.u32(60, showCommand);
    file.u16(64, hotKey);

    TLinkFileInfo info;
    info.Hotkey = hotKey;
    // The format defines three show commands; any other value means a normal window.
    info.ShowCmd = (showCommand == 3 || showCommand == 7) ? qint32(showCommand) : 1;

    qsizetype at = HeaderSize;
    if (flags & HasLinkTargetIDList) {
        quint16 idListSize;
        if (!file.u16(at, idListSize))
            return std::nullopt;
        at += 2 + qsizetype(idListSize);
    }
    if (flags & HasLinkInfo) {
        quint32 linkInfoSize;
        if (!file.u32(at, linkInfoSize) || linkInfoSize < LinkInfoMinimumSize
            || qsizetype(linkInfoSize) > bytes.size() - at)
            return std::nullopt;
        if (!(flags & ForceNoLinkInfo)) {
            const std::optional<QString> path = linkInfoPath(Bytes(bytes, at, at + linkInfoSize));
            if (!path)
                return std::nullopt;
            info.Filename = path->left(MaxTextLength);
        }
        at += linkInfoSize;
    }

    // The string data follow in this fixed order, each present when its flag is set.
    const bool unicode = flags & IsUnicode;
    for (const quint32 flag :
         {HasName, HasRelativePath, HasWorkingDir, HasArguments, HasIconLocation}) {
        if (!(flags & flag))
            continue;
        quint16 count;
        if (!file.u16(at, count))
            return std::nullopt;
        const std::optional<QString> text = file.counted(at + 2, count, unicode);
        if (!text)
            return std::nullopt;
        if (flag == HasWorkingDir)
            info.WorkDir = text->left(MaxTextLength);
        else if (flag == HasArguments)
            info.Arguments = text->left(MaxTextLength);
        at += 2 + (unicode ? qsizetype(count) * 2 : count);
    }
    return info;
}

TLinkFileInfo GetLinkFileInfo(const QString &FileName)
{
    if (asciiUpper(nameExtension(FileName)) != QLatin1String(".LNK"))
        return {};
    const RegularFileRead read = readRegularFile(FileName, MaxFileSize);
    if (read.status != RegularFileRead::Read)
        return {};
    return parseShellLink(read.bytes).value_or(TLinkFileInfo());
}
