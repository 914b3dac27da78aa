#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// Names that the date-time pattern letters write and read. They follow the
// application's locale, as the original followed the user's.
namespace RunTime::DatePatternNames {

inline QString monthName(int month, bool longForm)
{
    return QLocale().monthName(month, longForm ? QLocale::LongFormat : QLocale::ShortFormat);
}

// dayOfWeek as QDate counts: 1 Monday ... 7 Sunday.
inline QString dayName(int dayOfWeek, bool longForm)
{
    return QLocale().dayName(dayOfWeek, longForm ? QLocale::LongFormat : QLocale::ShortFormat);
}

// The Japanese imperial eras that "g" and "e" write and read: the era's
// name ("g" its first character, "gg" all of it) and the year within it.
struct Era
{
    QDate start;
    const char16_t *name;

    // The Gregorian year of the era's year eraYear (the first year is 1).
    int gregorianYear(int eraYear) const { return start.year() + eraYear - 1; }
};

inline const std::array<Era, 5> &eras()
{
    static const std::array<Era, 5> table = {{
        {QDate(1868, 9, 8), u"明治"},
        {QDate(1912, 7, 30), u"大正"},
        {QDate(1926, 12, 25), u"昭和"},
        {QDate(1989, 1, 8), u"平成"},
        {QDate(2019, 5, 1), u"令和"},
    }};
    return table;
}

// The era the date falls in; none before the first one.
inline std::optional<Era> eraOf(const QDate &date)
{
    std::optional<Era> found;
    for (const Era &era : eras()) {
        if (date >= era.start)
            found = era;
    }
    return found;
}

// An era's name as a run of "g" writes it: one letter the first character, more the whole name.
inline QString eraName(const Era &era, int letters)
{
    const QString name = QString::fromUtf16(era.name);
    return letters == 1 ? name.left(1) : name;
}

} // namespace RunTime::DatePatternNames
