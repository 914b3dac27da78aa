#include "platform/DatePatternNames.h"
#include "platform/RunTime.h"

#include <QLocale>

#include <optional>

namespace RunTime {

namespace {

// The formats that "t", "tt", "c" and "dddddd" stand for, as a Japanese
// system sets them.
const QString ShortTimeFormat = QStringLiteral("h:nn");
const QString LongTimeFormat = QStringLiteral("h:nn:ss");
const QString LongDateFormat = QStringLiteral("yyyy'年'm'月'd'日'");

// A format may name another format ("c", "t", "ddddd" ...); the short date
// format may even name itself, so nesting stops two levels down.
constexpr int MaxNesting = 2;

// Two nesting levels of a long user-typed short date format still multiply
// its length three times over. Formatting stops once the text is longer than
// any file name can be, or after as many pattern letters as no sensible
// pattern needs; the over-long name then fails where names are made.
constexpr qsizetype MaxOutputLength = 4096;
constexpr qsizetype MaxPatternSteps = 1 << 16;

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

char16_t asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = asciiUpper(c);
    return u >= u'A' && u <= u'Z';
}

bool startsWithIgnoringCase(const QString &pattern, qsizetype at, QLatin1StringView word)
{
    return QStringView(pattern).mid(at).startsWith(word, Qt::CaseInsensitive);
}

// Length of the run of the same letter (either case) that starts at `at`.
qsizetype runLength(const QString &pattern, qsizetype at)
{
    const char16_t letter = asciiUpper(pattern.at(at));
    qsizetype end = at + 1;
    while (end < pattern.size() && asciiUpper(pattern.at(end)) == letter)
        ++end;
    return end - at;
}

// An hour is written on the 12-hour clock when an am/pm marker follows it
// before the next hour letter; quoted text is passed over.
bool hourUsesTwelveHourClock(const QString &pattern, qsizetype from)
{
    QChar openQuote;
    for (qsizetype i = from; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (!openQuote.isNull()) {
            if (c == openQuote)
                openQuote = QChar();
            continue;
        }
        if (isQuote(c)) {
            openQuote = c;
            continue;
        }
        const char16_t u = asciiUpper(c);
        if (u == u'H')
            return false;
        if (u == u'A') {
            return startsWithIgnoringCase(pattern, i, QLatin1StringView("am/pm"))
                || startsWithIgnoringCase(pattern, i, QLatin1StringView("a/p"))
                || startsWithIgnoringCase(pattern, i, QLatin1StringView("ampm"));
        }
    }
    return false;
}

QString number(int value, int minimumDigits)
{
    return QString::number(value).rightJustified(minimumDigits, QLatin1Char('0'));
}

class Formatter
{
public:
    Formatter(QDate date, QTime time)
        : m_date(date)
        , m_time(time)
    {}

    QString result() const { return m_text; }

    void append(const QString &pattern, int level)
    {
        char16_t lastLetter = 0;
        qsizetype i = 0;
        while (i < pattern.size() && !exhausted()) {
            ++m_steps;
            const QChar c = pattern.at(i);
            if (isQuote(c)) {
                qsizetype close = pattern.indexOf(c, i + 1);
                if (close < 0)
                    close = pattern.size();
                m_text += QStringView(pattern).mid(i + 1, close - i - 1);
                i = close + 1;
                continue;
            }
            if (!isAsciiLetter(c)) {
                // "/" and ":" are the date and time separators, which are
                // themselves here.
                m_text += c;
                ++i;
                continue;
            }

            char16_t token = asciiUpper(c);
            if (token == u'M' && lastLetter == u'H')
                token = u'N';
            lastLetter = token;

            if (token == u'A') {
                i += appendAmPm(pattern, i);
                continue;
            }
            const qsizetype run = runLength(pattern, i);
            if (!appendLetters(token, run, pattern, i + run, level))
                m_text += QStringView(pattern).mid(i, run);
            i += run;
        }
    }

private:
    // Returns false for letters that have no meaning and are copied.
    bool appendLetters(char16_t token, qsizetype run, const QString &pattern, qsizetype next,
                       int level)
    {
        using namespace DatePatternNames;
        switch (token) {
        case u'Y':
            m_text += run <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
            return true;
        case u'M':
            if (run <= 2)
                m_text += number(m_date.month(), int(run));
            else
                m_text += monthName(m_date.month(), run > 3);
            return true;
        case u'D':
            if (run <= 2)
                m_text += number(m_date.day(), int(run));
            else if (run <= 4)
                m_text += dayName(m_date.dayOfWeek(), run == 4);
            else
                appendNested(run == 5 ? shortDateFormat() : LongDateFormat, level);
            return true;
        case u'H': {
            int hour = m_time.hour();
            if (hourUsesTwelveHourClock(pattern, next)) {
                if (hour == 0)
                    hour = 12;
                else if (hour > 12)
                    hour -= 12;
            }
            m_text += number(hour, int(qMin<qsizetype>(run, 2)));
            return true;
        }
        case u'N':
            m_text += number(m_time.minute(), int(qMin<qsizetype>(run, 2)));
            return true;
        case u'S':
            m_text += number(m_time.second(), int(qMin<qsizetype>(run, 2)));
            return true;
        case u'Z':
            m_text += number(m_time.msec(), run <= 2 ? 1 : 3);
            return true;
        case u'E': {
            // Before the first era the Gregorian year stands in.
            const std::optional<Era> era = eraOf(m_date);
            const int year = era ? m_date.year() - era->start.year() + 1 : m_date.year();
            m_text += number(year, int(qMin<qsizetype>(run, 2)));
            return true;
        }
        case u'G':
            if (const std::optional<Era> era = eraOf(m_date))
                m_text += eraName(*era, int(run));
            return true;
        case u'T':
            appendNested(run == 1 ? ShortTimeFormat : LongTimeFormat, level);
            return true;
        case u'C':
            appendNested(shortDateFormat(), level);
            if (m_time.hour() != 0 || m_time.minute() != 0 || m_time.second() != 0) {
                m_text += QLatin1Char(' ');
                appendNested(LongTimeFormat, level);
            }
            return true;
        default:
            return false;
        }
    }

    // Writes the marker that starts at `at` and returns how many characters
    // of the pattern it took. "am/pm" and "a/p" copy their own letters, so
    // the case written is the case typed.
    qsizetype appendAmPm(const QString &pattern, qsizetype at)
    {
        const bool afternoon = m_time.hour() >= 12;
        if (startsWithIgnoringCase(pattern, at, QLatin1StringView("am/pm"))) {
            m_text += QStringView(pattern).mid(afternoon ? at + 3 : at, 2);
            return 5;
        }
        if (startsWithIgnoringCase(pattern, at, QLatin1StringView("a/p"))) {
            m_text += pattern.at(afternoon ? at + 2 : at);
            return 3;
        }
        if (startsWithIgnoringCase(pattern, at, QLatin1StringView("ampm"))) {
            m_text += afternoon ? QLocale().pmText() : QLocale().amText();
            return 4;
        }
        m_text += pattern.at(at);
        return 1;
    }

    void appendNested(const QString &pattern, int level)
    {
        if (level < MaxNesting)
            append(pattern, level + 1);
    }

    bool exhausted() const { return m_text.size() > MaxOutputLength || m_steps > MaxPatternSteps; }

    QDate m_date;
    QTime m_time;
    QString m_text;
    qsizetype m_steps = 0;
};

} // namespace

QString formatDateTime(const QString &pattern, const QDateTime &dt)
{
    // Each worked out once: a local date-time converts on every call, and a
    // drop formats one for every file.
    const QDate date = dt.date();
    const QTime time = dt.time();
    // Years outside 1..9999 have no four-digit form.
    if (!dt.isValid() || date.year() < 1 || date.year() > 9999)
        throw ConvertError("date-time out of range for formatting");
    // A drop formats the same pattern for each of its files, most of them
    // within one millisecond, so the last text made is kept for the same
    // inputs. The short date format is one of them (a pattern may name it),
    // and the locale, which names months, days and the half of the day.
    struct Formatted
    {
        QString pattern;
        QString shortDate;
        QLocale locale;
        QDate date;
        QTime time;
        QString text;
    };
    thread_local std::optional<Formatted> last;
    const QString shortDate = shortDateFormat();
    const QLocale locale;
    if (!last || last->date != date || last->time != time || last->pattern != pattern
        || last->shortDate != shortDate || last->locale != locale) {
        Formatter formatter(date, time);
        formatter.append(pattern, 0);
        last = Formatted{pattern, shortDate, locale, date, time, formatter.result()};
    }
    return last->text;
}

QString dateToStr(const QDateTime &dt)
{
    return formatDateTime(shortDateFormat(), dt);
}

} // namespace RunTime
