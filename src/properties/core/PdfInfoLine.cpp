/*
 * Turns the PDF information tool's output lines into report values. readPdfInfoLine matches a
 * line's start against the key table, trims the rest and handles it by the key's treatment:
 * converted text, a prefixed version, a producer joined to the creator, or a date. pdfInfoDate
 * first tries the C-locale form the tool writes and otherwise hands the text to RunTime's parser.
 * It then writes the date in the report's form, switching RunTime's process-wide short date format
 * on the way in and setting it back on both the success and the error path.
 */
#include "properties/core/PdfInfoLine.h"

#include "platform/RunTime.h"
#include "properties/core/ZenToHan.h"

#include <QRegularExpression>

namespace {

enum class Treatment { Text, Version, Producer, Date };

struct Key
{
    const char *key;
    // Written through a pointer-to-member; Creator and Producer both point at programumeiStr,
    // which is what lets a producer join a creator.
    QString ReportValues::*value;
    Treatment treatment;
};

// Tried in this order; the first that matches takes the line.
const Key Keys[] = {
    {"Title:", &ReportValues::TitleStr, Treatment::Text},
    {"Subject:", &ReportValues::hyoudaiStr, Treatment::Text},
    {"Author:", &ReportValues::sakuseisyaStr, Treatment::Text},
    {"PDF version:", &ReportValues::versionbangouStr, Treatment::Version},
    {"Creator:", &ReportValues::programumeiStr, Treatment::Text},
    {"Producer:", &ReportValues::programumeiStr, Treatment::Producer},
    {"CreationDate:", &ReportValues::contentssakuseidateStr, Treatment::Date},
    {"ModDate:", &ReportValues::zenkaihozondateStr, Treatment::Date},
};

const QString ReportDateFormat = QStringLiteral("yyyy/mm/dd hh:nn:ss");

int monthNumber(const QString &name)
{
    static const QStringList months = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    // One-based and case-sensitive: "Mar" gives 3, while a name not in the list gives 0, which no
    // QDate accepts.
    return int(months.indexOf(name)) + 1;
}

// The tool runs in the C locale and writes a date as "Fri Jan  5 09:03:07 2024",
// followed by its time-zone name; read that form too.
std::optional<QDateTime> cLocaleDateTime(const QString &value)
{
    // Weekday, month name, day after any run of spaces, time, a year of up to six digits, and an
    // optional zone name that is matched but never read.
    static const QRegularExpression form(
        QStringLiteral("^(?:Sun|Mon|Tue|Wed|Thu|Fri|Sat) +([A-Z][a-z]{2}) +(\\d{1,2}) "
                       "(\\d{2}):(\\d{2}):(\\d{2}) (\\d{1,6})(?: +\\S+)?$"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(6).toInt(), monthNumber(match.captured(1)),
                     match.captured(2).toInt());
    const QTime time(match.captured(3).toInt(), match.captured(4).toInt(),
                     match.captured(5).toInt());
    // The form matched but the fields make no date, as in "Feb 30", hour 25 or an unknown month:
    // pdfInfoDate turns this error into an empty value.
    if (!date.isValid() || !time.isValid())
        throw RunTime::ConvertError("not a date");
    // Wall-clock fields as written: no zone of this machine may shift them.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QString pdfInfoDate(const QString &value, const QDate &today)
{
    try {
        // RunTime's fallback parser reads dates in this form; the setting is process-wide, so both
        // exits below set it back to the report's form.
        RunTime::setShortDateFormat(QStringLiteral("mm/dd/yy hh:nn:ss"));
        std::optional<QDateTime> dateTime = cLocaleDateTime(value);
        if (!dateTime)
            dateTime = RunTime::strToDateTime(value, today);
        RunTime::setShortDateFormat(ReportDateFormat);
        return RunTime::dateToStr(*dateTime);
    } catch (const RunTime::ConvertError &) {
        RunTime::setShortDateFormat(ReportDateFormat);
        return QString();
    }
}

void readPdfInfoLine(ReportValues &values, const QString &S, const QDate &today)
{
    for (const Key &key : Keys) {
        const QString name = QLatin1String(key.key);
        if (!RunTime::sameText(S.left(name.size()), name))
            continue;
        // Trimmed before any conversion: a leading ideographic space stays as a space.
        const QString value = RunTime::trim(S.mid(name.size()));
        QString &target = values.*key.value;
        switch (key.treatment) {
        case Treatment::Text:
            target = ZenToHanStr(value);
            break;
        case Treatment::Version:
            // Kept as written, without conversion: "1.7" becomes "PDF-1.7".
            target = QStringLiteral("PDF-") + value;
            break;
        case Treatment::Producer: {
            const QString producer = ZenToHanStr(value);
            // Creator "A" and then Producer "B" give "A/B". With no creator the producer stands
            // alone, and an empty producer leaves the creator unchanged.
            if (target.isEmpty())
                target = producer;
            else if (!producer.isEmpty())
                target += QLatin1Char('/') + producer;
            break;
        }
        case Treatment::Date:
            target = pdfInfoDate(value, today);
            break;
        }
        // The first matching key ends the search, so one line fills at most one value.
        return;
    }
}
