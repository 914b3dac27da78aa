#include "properties/core/LocaleDateText.h"

namespace {

// The locale's short time format, with seconds after the minutes when it
// leaves them out (most short formats do).
QString timeFormatWithSeconds(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1Char('s')))
        return format;
    const qsizetype minutes = format.indexOf(QLatin1String("mm"));
    if (minutes < 0)
        return format;
    const QChar separator = minutes > 0 && !format.at(minutes - 1).isLetter()
        ? format.at(minutes - 1)
        : QLatin1Char(':');
    format.insert(minutes + 2, separator + QLatin1String("ss"));
    return format;
}

} // namespace

QString localeDateTimeText(const QDateTime &time, const QLocale &locale)
{
    if (!time.isValid())
        return {};
    const QDateTime local = time.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(local.time(), timeFormatWithSeconds(locale));
}
