#include "platform/DatePatternNames.h"
#include "platform/RunTime.h"

#include <vector>

namespace RunTime {

namespace {

// One element of a short date format as the date conversion reads it. Hour,
// minute and second letters are not fields here: they are literal characters.
struct Part
{
    enum Kind { Year, Month, Day, EraYear, MonthName, DayName, EraName, Literal };
    Kind kind;
    int letters = 0;
    QChar literal;

    bool isNumeric() const
    {
        return kind == Year || kind == Month || kind == Day || kind == EraYear;
    }
};

QChar foldCase(QChar c)
{
    return c.toCaseFolded();
}

std::vector<Part> splitFormat(const QString &format)
{
    std::vector<Part> parts;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            for (qsizetype k = i + 1; k < close; ++k)
                parts.push_back({Part::Literal, 0, format.at(k)});
            i = close + 1;
            continue;
        }
        const QChar letter = foldCase(c);
        qsizetype end = i + 1;
        while (end < format.size() && foldCase(format.at(end)) == letter)
            ++end;
        const int run = int(end - i);
        if (letter == QLatin1Char('y'))
            parts.push_back({Part::Year, run, {}});
        else if (letter == QLatin1Char('m'))
            parts.push_back({run <= 2 ? Part::Month : Part::MonthName, run, {}});
        else if (letter == QLatin1Char('d'))
            parts.push_back({run <= 2 ? Part::Day : Part::DayName, run, {}});
        else if (letter == QLatin1Char('e'))
            parts.push_back({Part::EraYear, run, {}});
        else if (letter == QLatin1Char('g'))
            parts.push_back({Part::EraName, run, {}});
        else {
            // Every other character stands for itself, one part each.
            parts.push_back({Part::Literal, 0, c});
            end = i + 1;
        }
        i = end;
    }
    return parts;
}

// Places a year written with one or two digits in the hundred years that
// begin 50 years before the current year.
int windowedYear(int twoDigitYear, int currentYear)
{
    const int windowStart = currentYear - 50;
    int year = windowStart / 100 * 100 + twoDigitYear;
    if (year < windowStart)
        year += 100;
    return year;
}

class DateReader
{
public:
    explicit DateReader(const QString &text)
        : m_text(text)
    {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    void skipBlanks()
    {
        while (!atEnd() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }

    bool readLiteral(QChar literal)
    {
        if (atEnd() || foldCase(m_text.at(m_pos)) != foldCase(literal))
            return false;
        ++m_pos;
        return true;
    }

    // Reads 1 to maxDigits ASCII digits; the digit count goes to `digits`.
    bool readNumber(int maxDigits, int &value, int &digits)
    {
        value = 0;
        digits = 0;
        while (digits < maxDigits && !atEnd()) {
            const char16_t u = m_text.at(m_pos).unicode();
            if (u < u'0' || u > u'9')
                break;
            // A long run of letters may read more digits than an int holds;
            // any such value is out of every range checked later.
            if (value < 100000)
                value = value * 10 + (u - u'0');
            ++digits;
            ++m_pos;
        }
        return digits > 0;
    }

    // Matches the longest of the given names; returns its index or -1.
    int readName(const QStringList &names)
    {
        int best = -1;
        qsizetype bestLength = 0;
        const QStringView rest = QStringView(m_text).mid(m_pos);
        for (int k = 0; k < names.size(); ++k) {
            const QString &name = names.at(k);
            if (!name.isEmpty() && name.size() > bestLength
                && rest.startsWith(name, Qt::CaseInsensitive)) {
                best = k;
                bestLength = name.size();
            }
        }
        m_pos += bestLength;
        return best;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

QStringList monthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << DatePatternNames::monthName(month, true)
              << DatePatternNames::monthName(month, false);
    return names;
}

QStringList dayNames()
{
    QStringList names;
    for (int day = 1; day <= 7; ++day)
        names << DatePatternNames::dayName(day, true) << DatePatternNames::dayName(day, false);
    return names;
}

QStringList eraNames(int letters)
{
    QStringList names;
    for (const DatePatternNames::Era &era : DatePatternNames::eras())
        names << DatePatternNames::eraName(era, letters);
    return names;
}

// The year of an era year read without an era name: the latest era whose
// years have reached that number and in which the month and day form a date,
// so a footer written on an earlier era's leap day still reads.
std::optional<int> yearOfEraYear(int eraYear, int month, int day, const QDate &today)
{
    const auto &eras = DatePatternNames::eras();
    for (size_t k = eras.size(); k-- > 0;) {
        if (eras[k].start > today)
            continue;
        const bool ended = k + 1 < eras.size() && eras[k + 1].start <= today;
        const int lastYear = ended ? eras[k + 1].start.year() : today.year();
        const int year = eras[k].gregorianYear(eraYear);
        if (year <= lastYear && QDate::isValid(year, month, day))
            return year;
    }
    return std::nullopt;
}

bool onlyLiteralsFrom(const std::vector<Part> &parts, size_t index)
{
    for (size_t k = index; k < parts.size(); ++k) {
        if (parts[k].kind != Part::Literal)
            return false;
    }
    return true;
}

// Reads a date under `format` from where the reader stands; the caller
// decides what may follow it.
std::optional<QDate> readDate(DateReader &reader, const QString &format, const QDate &today)
{
    const std::vector<Part> parts = splitFormat(format);
    int year = today.year();
    int month = 0;
    int day = 1;
    std::optional<int> eraYear;
    std::optional<DatePatternNames::Era> era;

    for (size_t k = 0; k < parts.size(); ++k) {
        const Part &part = parts[k];
        const bool literalBlank = part.kind == Part::Literal && part.literal == QLatin1Char(' ');
        if (!literalBlank)
            reader.skipBlanks();
        // A literal that ends the format may be missing once the text is used up.
        if (reader.atEnd() && onlyLiteralsFrom(parts, k))
            break;

        switch (part.kind) {
        case Part::Literal:
            if (!reader.readLiteral(part.literal))
                return std::nullopt;
            break;
        case Part::Year:
        case Part::EraYear:
        case Part::Month:
        case Part::Day: {
            // Only a "y" run may read a four-digit year through fewer letters;
            // an era year reads as many digits as it has letters.
            const bool numericFollows = k + 1 < parts.size() && parts[k + 1].isNumeric();
            const bool shortYear = part.kind == Part::Year && part.letters <= 2 && !numericFollows;
            const bool shortEraYear =
                part.kind == Part::EraYear && part.letters == 1 && !numericFollows;
            const int maxDigits = shortYear ? 4 : shortEraYear ? 2 : part.letters;
            int value = 0;
            int digits = 0;
            if (!reader.readNumber(maxDigits, value, digits))
                return std::nullopt;
            if (part.kind == Part::Year)
                year = digits <= 2 ? windowedYear(value, today.year()) : value;
            else if (part.kind == Part::EraYear)
                eraYear = value;
            else if (part.kind == Part::Month)
                month = value;
            else
                day = value;
            break;
        }
        case Part::MonthName: {
            const int index = reader.readName(monthNames());
            if (index < 0)
                return std::nullopt;
            month = index / 2 + 1;
            break;
        }
        case Part::DayName:
            if (reader.readName(dayNames()) < 0)
                return std::nullopt;
            break;
        case Part::EraName: {
            const int index = reader.readName(eraNames(part.letters));
            if (index < 0)
                return std::nullopt;
            era = DatePatternNames::eras().at(size_t(index));
            break;
        }
        }
    }

    if (eraYear) {
        if (*eraYear < 1)
            return std::nullopt;
        const std::optional<int> found = era ? std::optional<int>(era->gregorianYear(*eraYear))
                                             : yearOfEraYear(*eraYear, month, day, today);
        if (!found)
            return std::nullopt;
        year = *found;
    }

    if (month == 0 || year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

// The date fields of a date-and-time format: everything before its first
// hour, minute or second letter outside quotes, without the blanks before it.
QString datePartOf(const QString &format)
{
    QChar openQuote;
    qsizetype end = 0;
    for (; end < format.size(); ++end) {
        const QChar c = format.at(end);
        if (!openQuote.isNull()) {
            if (c == openQuote)
                openQuote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            openQuote = c;
        } else if (QStringLiteral("hns").contains(foldCase(c))) {
            break;
        }
    }
    while (end > 0 && format.at(end - 1) == QLatin1Char(' '))
        --end;
    return format.left(end);
}

// Hours and minutes, and optionally seconds, joined by the time separator;
// no time at all is midnight.
std::optional<QTime> readTime(DateReader &reader)
{
    reader.skipBlanks();
    if (reader.atEnd())
        return QTime(0, 0);
    int fields[3] = {0, 0, 0};
    int digits = 0;
    int count = 0;
    for (;;) {
        reader.skipBlanks();
        if (!reader.readNumber(2, fields[count], digits))
            return std::nullopt;
        if (++count == 3 || !reader.readLiteral(QLatin1Char(':')))
            break;
    }
    if (count < 2 || !QTime::isValid(fields[0], fields[1], fields[2]))
        return std::nullopt;
    return QTime(fields[0], fields[1], fields[2]);
}

} // namespace

QDate strToDate(const QString &text, const QDate &today)
{
    DateReader reader(text);
    const std::optional<QDate> date = readDate(reader, shortDateFormat(), today);
    if (!date || !reader.atEnd())
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    return *date;
}

QDateTime strToDateTime(const QString &text, const QDate &today)
{
    DateReader reader(text);
    const std::optional<QDate> date = readDate(reader, datePartOf(shortDateFormat()), today);
    const std::optional<QTime> time = date ? readTime(reader) : std::nullopt;
    if (!time || !reader.atEnd())
        throw ConvertError(
            QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString());
    return QDateTime(*date, *time);
}

} // namespace RunTime
