/*
 * Run-time routines the renaming rules depend on: the shared short date format, integer parsing,
 * trimming, upper-casing, ASCII-case comparison, and 1-based Copy and Pos. The short date format
 * lives in one function-local static that shortDateFormat reads and setShortDateFormat replaces,
 * so each caller sees the last format set. strToInt leaves the parsing to tryStrToInt and throws
 * ConvertError with notAnIntegerText when it answers none.
 */
#include "platform/RunTime.h"

#include <limits>

namespace RunTime {

namespace {

QString &processShortDateFormat()
{
    static QString format = QStringLiteral("yyyy/mm/dd");
    return format;
}

// -1 for any non-hex character; the caller also refuses a digit not below the base, so a hex
// letter in a decimal number fails.
int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

QString shortDateFormat()
{
    return processShortDateFormat();
}

void setShortDateFormat(const QString &format)
{
    processShortDateFormat() = format;
}

std::optional<int> tryStrToInt(const QString &text)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    // Only spaces are skipped, and only before the sign; a tab or a trailing space makes the text
    // fail.
    while (i < length && text.at(i) == QLatin1Char(' '))
        ++i;

    bool negative = false;
    if (i < length && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }

    int base = 10;
    // The hex mark comes after the sign: "-$10" gives -16, while "$-10" fails at the minus.
    if (i < length
        && (text.at(i) == QLatin1Char('$') || text.at(i) == QLatin1Char('x')
            || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < length && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }

    // Decimal digits must fit the signed range (2^31 for the most negative
    // value); hexadecimal digits are a 32-bit pattern, so "$FFFFFFFF" is -1.
    const quint64 limit = base == 16
        ? quint64(std::numeric_limits<quint32>::max())
        : quint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    quint64 value = 0;
    const qsizetype firstDigit = i;
    for (; i < length; ++i) {
        const int digit = hexDigitValue(text.at(i));
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // The check after each digit keeps value far from quint64 overflow. "-2147483648" passes
        // because the negative limit is 2147483648; "2147483648" exceeds 2147483647 and fails.
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    // A sign or hex mark with no digits after it, or an empty text, is no integer.
    if (i == firstDigit)
        return std::nullopt;
    const quint32 pattern = quint32(value);
    // Negating the unsigned 32-bit pattern cannot overflow: 2147483648 becomes 0x80000000, the
    // most negative int, and "$FFFFFFFF" keeps 0xFFFFFFFF, which is -1.
    return int(negative ? 0u - pattern : pattern);
}

int strToInt(const QString &text)
{
    if (const std::optional<int> value = tryStrToInt(text))
        return *value;
    throw ConvertError(notAnIntegerText(text).toStdString());
}

QString notAnIntegerText(const QString &text, bool english)
{
    return english ? QStringLiteral("'%1' is not a valid integer value").arg(text)
                   : QStringLiteral("'%1' は整数ではありません").arg(text);
}

QString trim(const QString &s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    // Every code unit up to U+0020, control characters included, counts as blank; U+00A0 is kept.
    while (first < last && s.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && s.at(last - 1).unicode() <= 0x20)
        --last;
    return s.mid(first, last - first);
}

QString upperCase(const QString &s)
{
    QString result = s;
    for (QChar &c : result) {
        // ASCII, nearly every name, needs no table; any other single code
        // unit maps through its simple upper case, which stays one code unit
        // for every non-surrogate; surrogate halves are left alone.
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'a' && u <= u'z')
                c = QChar(char16_t(u - (u'a' - u'A')));
        } else if (!c.isSurrogate()) {
            c = c.toUpper();
        }
    }
    return result;
}

bool sameText(const QString &a, const QString &b)
{
    // Folding changes no length, so texts of different lengths are never equal.
    if (a.size() != b.size())
        return false;
    // Only ASCII letters fold; QString's case-insensitive compare would fold
    // every script.
    const auto asciiLower = [](char16_t u) -> char16_t {
        return (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u;
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a.at(i).unicode()) != asciiLower(b.at(i).unicode()))
            return false;
    }
    return true;
}

bool containsText(const QString &text, const QString &word)
{
    // An empty word answers false rather than matching every text.
    if (text.isEmpty() || word.isEmpty())
        return false;
    return upperCase(text).contains(upperCase(word));
}

QString copy(const QString &s, int index, int count)
{
    // An index below 1 starts at the first character: copy("abcdef", 0, 3) gives "abc",
    // copy("abcdef", 5, 10) gives "ef", and an index past the end gives an empty text.
    const qint64 start = qMax(index, 1) - 1;
    const qint64 available = s.size() - start;
    if (count <= 0 || available <= 0)
        return QString();
    return s.mid(start, qMin<qint64>(count, available));
}

int pos(const QString &sub, const QString &s)
{
    // An empty sub answers 0, not a match at position 1.
    if (sub.isEmpty())
        return 0;
    // indexOf answers -1 when absent, so adding 1 gives 0; a match at the start gives 1.
    return int(s.indexOf(sub)) + 1;
}

} // namespace RunTime
