#include "droppanel/core/UriList.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size()
        && qstrnicmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// The encoded absolute path of a local file: URI; empty for any other URI.
QByteArrayView encodedLocalPath(QByteArrayView uri)
{
    if (!startsWithNoCase(uri, "file:"))
        return {};
    QByteArrayView rest = uri.sliced(5);
    if (rest.startsWith("//")) {
        rest = rest.sliced(2);
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0)
            return {};
        const QByteArrayView host = rest.first(slash);
        if (!host.isEmpty() && !(host.size() == 9 && startsWithNoCase(host, "localhost")))
            return {};
        rest = rest.sliced(slash);
    }
    if (!rest.startsWith('/'))
        return {};
    const qsizetype query = rest.indexOf('?');
    const qsizetype fragment = rest.first(query < 0 ? rest.size() : query).indexOf('#');
    if (fragment >= 0)
        return rest.first(fragment);
    return query >= 0 ? rest.first(query) : rest;
}

// "%XX" becomes its byte; a "%" without two hex digits stays as it is.
// Written through a pointer: appending byte by byte costs more than the
// rename each path is for.
QByteArray percentDecoded(QByteArrayView encoded)
{
    if (!encoded.contains('%'))
        return encoded.toByteArray();
    QByteArray bytes(encoded.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        const int high = c == '%' && i + 2 < encoded.size() ? hexValue(encoded.at(i + 1)) : -1;
        const int low = high >= 0 ? hexValue(encoded.at(i + 2)) : -1;
        if (low >= 0) {
            *out++ = char(high * 16 + low);
            i += 2;
        } else {
            *out++ = c;
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::optional<DroppedFile> localFileOf(QByteArrayView uri)
{
    const QByteArrayView encoded = encodedLocalPath(uri);
    if (encoded.isEmpty())
        return std::nullopt;
    QByteArray bytes = percentDecoded(encoded);
    // "//x" would read as another machine's share where a path is made a URI
    // again; on this system it is "/x".
    while (bytes.startsWith("//"))
        bytes.remove(0, 1);
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    // A NUL would end the name on its way to the disk, naming another file.
    if (bytes.contains('\0'))
        return DroppedFile{QString(), false};
    // Plain ASCII, most names, is valid UTF-8 as it stands.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; }))
        return DroppedFile{QString::fromLatin1(bytes), true};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString path = utf8.decode(bytes);
    if (utf8.hasError())
        return DroppedFile{QString(), false};
    return DroppedFile{std::move(path), true};
}

UriList UriList::ofPaths(const QStringList &paths)
{
    QByteArray bytes;
    for (const QString &path : paths)
        bytes += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
    return UriList(bytes);
}

bool UriList::holdsLocalFile() const
{
    Reader reader(*this);
    while (const std::optional<QByteArrayView> uri = reader.nextLine()) {
        if (!encodedLocalPath(*uri).isEmpty())
            return true;
    }
    return false;
}

std::optional<DroppedFile> UriList::Reader::next()
{
    while (const std::optional<QByteArrayView> uri = nextLine()) {
        if (std::optional<DroppedFile> file = localFileOf(*uri))
            return file;
    }
    return std::nullopt;
}

std::optional<QByteArrayView> UriList::Reader::nextLine()
{
    while (m_pos < m_bytes.size()) {
        qsizetype end = m_bytes.indexOf('\n', m_pos);
        if (end < 0)
            end = m_bytes.size();
        QByteArrayView line = QByteArrayView(m_bytes).sliced(m_pos, end - m_pos);
        m_pos = end + 1;
        while (!line.isEmpty() && isBlank(line.front()))
            line = line.sliced(1);
        while (!line.isEmpty() && isBlank(line.back()))
            line.chop(1);
        if (!line.isEmpty() && line.front() != '#')
            return line;
    }
    return std::nullopt;
}
