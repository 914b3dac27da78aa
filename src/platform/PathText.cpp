#include "platform/PathText.h"

#include <algorithm>

QString lastPathComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString nameExtension(const QString &path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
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
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString shownName(const QString &name)
{
    if (std::none_of(name.cbegin(), name.cend(),
                     [](QChar c) { return isShownEscaped(c.unicode()); }))
        return name;
    constexpr char16_t ControlPictures = 0x2400; // U+2400 + a C0 character is its picture
    constexpr char16_t DeletePicture = 0x2421;
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        const char16_t code = c.unicode();
        if (code < 0x20)
            shown += QChar(ControlPictures + code);
        else if (code == 0x7F)
            shown += QChar(DeletePicture);
        else if (isShownEscaped(code))
            shown +=
                QStringLiteral("\\u") + QString::number(code, 16).toUpper().rightJustified(4, u'0');
        else
            shown += c;
    }
    return shown;
}
