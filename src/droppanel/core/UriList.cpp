#include "droppanel/core/UriList.h"

#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <climits>

#include <unistd.h>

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

// No host, "localhost" or the name this machine goes by, in any case.
bool isThisMachine(QByteArrayView host)
{
    if (host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    char name[HOST_NAME_MAX + 1] = {};
    return gethostname(name, sizeof name - 1) == 0
        && host.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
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
        if (!isThisMachine(rest.first(slash)))
            return {};
        rest = rest.sliced(slash);
    }
    // A dragged file's URI carries no query or fragment: a raw "?" or "#"
    // comes from a source that leaves them unescaped, so it is the name's own.
    return rest.startsWith('/') ? rest : QByteArrayView();
}

// A character every escaping source escapes in a path, seen raw: the source
// leaves such characters as they are, so a "%XX" beside them may be the
// name's own text as well.
bool holdsUnescapedCharacter(QByteArrayView encoded)
{
    return std::any_of(encoded.begin(), encoded.end(),
                       [](char c) { return c == ' ' || c == '#' || c == '?'; });
}

// The bytes "%XX" escapes stand for. Nothing when the name can't be known: a
// "%" without two hex digits comes from a source that left "%" unescaped, so
// any escape before it may be a name's own text; an escaped "/" would split
// one name in two. Written through a pointer: appending byte by byte costs
// more than the rename each path is for.
std::optional<QByteArray> percentDecoded(QByteArrayView encoded)
{
    qsizetype escape = encoded.indexOf('%');
    if (escape < 0)
        return encoded.toByteArray();
    if (holdsUnescapedCharacter(encoded))
        return std::nullopt;
    QByteArray bytes(encoded.size(), Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype from = 0;
    for (; escape >= 0; escape = encoded.indexOf('%', from)) {
        out = std::copy(encoded.begin() + from, encoded.begin() + escape, out);
        if (escape + 2 >= encoded.size())
            return std::nullopt;
        const int high = hexValue(encoded.at(escape + 1));
        const int low = hexValue(encoded.at(escape + 2));
        if (high < 0 || low < 0 || high * 16 + low == '/')
            return std::nullopt;
        *out++ = char(high * 16 + low);
        from = escape + 3;
    }
    out = std::copy(encoded.begin() + from, encoded.end(), out);
    bytes.truncate(out - bytes.constData());
    return bytes;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::optional<DroppedFile> localFileOf(QByteArrayView uri)
{
    const QByteArrayView encoded = encodedLocalPath(uri);
    if (encoded.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> decoded = percentDecoded(encoded);
    if (!decoded)
        return DroppedFile{QString(), false};
    QByteArray &bytes = *decoded;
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
    // U+FFFD is what some sources send for a byte that is no UTF-8, so the
    // file dragged is not the one of that name.
    if (utf8.hasError() || path.contains(QChar::ReplacementCharacter))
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
        if (line.endsWith('\r'))
            line.chop(1);
        // Blanks before the scheme belong to no name; a space at the end is
        // the name's own where a source leaves it unescaped.
        while (!line.isEmpty() && isBlank(line.front()))
            line = line.sliced(1);
        if (!line.isEmpty() && line.front() != '#')
            return line;
    }
    return std::nullopt;
}
