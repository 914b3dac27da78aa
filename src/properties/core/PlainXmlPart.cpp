#include "properties/core/PlainXmlPart.h"

#include <QString>
#include <QStringDecoder>

namespace {

// The end of the tag opened at start: its ">" outside quoted attribute
// values, or the end of the text when it has none.
qsizetype tagEnd(const QString &text, qsizetype start)
{
    QChar quote;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return text.size();
}

// The end of markup that runs to a closing text (a comment, a CDATA section,
// a processing instruction), or the end of the text when it is not closed.
qsizetype closedBy(const QString &text, qsizetype start, QStringView close)
{
    const qsizetype end = text.indexOf(close, start);
    return end < 0 ? text.size() : end + close.size();
}

} // namespace

bool isPlainXmlPart(const QByteArray &bytes)
{
    if (bytes.size() > MaxXmlPartBytes)
        return false;
    // The markup is ASCII in every encoding the parser takes; a part in UTF-16
    // or UTF-32 is recognised by its first "<" or its byte-order mark.
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);

    qsizetype at = text.indexOf(u'<');
    while (at >= 0) {
        const QStringView markup = QStringView(text).sliced(at);
        qsizetype end = 0;
        if (markup.startsWith(u"<!--")) {
            end = closedBy(text, at + 4, u"-->");
        } else if (markup.startsWith(u"<![CDATA[")) {
            end = closedBy(text, at + 9, u"]]>");
        } else if (markup.startsWith(u"<!")) {
            return false; // a document type or one of its declarations
        } else if (markup.startsWith(u"<?")) {
            end = closedBy(text, at + 2, u"?>");
        } else {
            end = tagEnd(text, at);
            if (end - at > MaxTagChars)
                return false;
        }
        at = text.indexOf(u'<', end);
    }
    return true;
}
