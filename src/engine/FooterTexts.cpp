/*
 * Tests, strips and lists the nine characters of the Forbidden table, and builds the
 * forbidden-character notice and the custom-text caption in the language that langNum picks.
 */
#include "engine/FooterTexts.h"

#include "platform/Notifier.h"

#include <QStringList>

namespace FooterTexts {

namespace {

// In the order they are removed and listed in the notice.
const QChar Forbidden[] = {u'\\', u'/', u'?', u':', u'*', u'"', u'>', u'<', u'|'};

} // namespace

bool hasForbiddenChar(const QString &text)
{
    for (QChar c : Forbidden) {
        if (text.contains(c))
            return true;
    }
    return false;
}

QString withoutForbiddenChars(const QString &text)
{
    QString cleaned = text;
    // Each table entry removes every occurrence of its character in turn, so a text made only of
    // forbidden characters comes back empty.
    for (QChar c : Forbidden)
        cleaned.remove(c);
    return cleaned;
}

QString forbiddenCharsNotice(int langNum)
{
    QStringList chars;
    for (QChar c : Forbidden)
        chars << QString(c);
    return langText(langNum, QStringLiteral("ファイルに使えない文字がありました"),
                    QStringLiteral("There were characters that cannot be used in the file."))
        + QStringLiteral("\r\n") + chars.join(QLatin1Char(' '));
}

QString customTextCaption(const QString &text, int langNum)
{
    // The count is of UTF-16 units, so with the English text "abc" gives "abc(3Char)".
    return text + QLatin1Char('(') + QString::number(text.length())
        + langText(langNum, QStringLiteral("文字)"), QStringLiteral("Char)"));
}

} // namespace FooterTexts
