/*
 * Text helpers for "/"-separated paths and for showing names in reports: splitting off the last
 * component and its extension, upper-casing ASCII only, and escaping characters that would break a
 * report line or reorder its text. shownText asks visibleEscape, which asks isShownEscaped, so the
 * set of escaped characters is decided in one place.
 */
#include "platform/PathText.h"

#include <algorithm>

QString lastPathComponent(const QString &path)
{
    // With no slash lastIndexOf gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString nameExtension(const QString &path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives ".gz"; a leading dot counts, so ".profile" gives the whole name.
    return dot < 0 ? QString() : name.mid(dot);
}

QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return text;
}

namespace {

bool isShownEscaped(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0xFDD0
        || c == 0xFDD1 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString visibleEscape(char16_t c)
{
    // Plain characters: the control pictures are too small at the memo's size
    // to tell a line feed from a tab.
    if (isShownEscaped(c))
        return QStringLiteral("\\u") + QString::number(c, 16).toUpper().rightJustified(4, u'0');
    return {};
}

ShownText shownText(const QString &text)
{
    // A text with nothing to escape is returned as it is, with no escapes and no copy.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return isShownEscaped(c.unicode()); }))
        return {text, {}};
    ShownText shown;
    shown.text.reserve(text.size());
    for (const QChar c : text) {
        const QString escape = visibleEscape(c.unicode());
        if (escape.isEmpty()) {
            shown.text += c;
            continue;
        }
        // The start is taken before the escape is appended, so for "a", line feed, "b" the escape
        // starts at 1 and is 6 code units long.
        shown.escapes.append({shown.text.size(), escape.size(), c.unicode()});
        shown.text += escape;
    }
    return shown;
}
