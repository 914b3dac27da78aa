/*
 * Tests RunTime's date formatting and parsing against fixed moments, mostly through data-driven
 * rows. A formatting row gives a pattern and a moment and expects exact text. A parsing row gives
 * a short date format, a text and a "today", and an invalid expected value means that
 * RunTime::ConvertError must be thrown. The short date format and the default locale are
 * process-wide. Tests that change the format therefore rely on cleanup to reset it, and
 * initTestCase sets the locale before any row runs. The last test checks SystemClock against the
 * local time under a forced zone.
 */
#include "platform/Clock.h"
#include "platform/RunTime.h"

#include <QLocale>
#include <QTest>

namespace {

// Its 7 milliseconds feed the z rows. Its date is also Today, the reference day handed to the
// parsers, so two-digit years and era years do not depend on the real clock.
const QDateTime MayFirst(QDate(2024, 5, 1), QTime(9, 30, 15, 7));
const QDate Today(2024, 5, 1);

} // namespace

class TestRunTimeDate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formatDateTime_data();
    void formatDateTime();
    void formatUsesShortDateFormatForNestedLetters_data();
    void formatUsesShortDateFormatForNestedLetters();
    void formatBoundsNestedExpansion_data();
    void formatBoundsNestedExpansion();
    void formatRefusesDatesWithoutFourDigitYear_data();
    void formatRefusesDatesWithoutFourDigitYear();
    void dateToStrFollowsShortDateFormat();
    void namesFollowTheLocale();

    void strToDate_data();
    void strToDate();
    void strToDateTime_data();
    void strToDateTime();

    void systemClockTellsLocalTime();
};

void TestRunTimeDate::initTestCase()
{
    // Before anything sets it, the process-wide format has its start value.
    QCOMPARE(RunTime::shortDateFormat(), QStringLiteral("yyyy/mm/dd"));
    // Month and day names follow the application's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestRunTimeDate::cleanup()
{
    // Runs after every test function, so a short date format set by one test does not leak into
    // the next. initTestCase checks that this is also the starting value.
    RunTime::setShortDateFormat(QStringLiteral("yyyy/mm/dd"));
}

void TestRunTimeDate::formatDateTime_data()
{
    // clang-format off
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");

    const QDateTime afternoon(QDate(2024, 5, 1), QTime(15, 5, 9));
    const QDateTime justAfterMidnight(QDate(2024, 5, 1), QTime(0, 10));
    const QDateTime december(QDate(2024, 12, 25), QTime(9, 30));

    QTest::newRow("date footer") << "yyyymmdd" << MayFirst << "20240501";
    QTest::newRow("date and time footer") << "yymmdd_hhnn" << MayFirst << "240501_0930";
    QTest::newRow("upper-case letters") << "YYYYMMDD" << MayFirst << "20240501";
    QTest::newRow("mixed case") << "yyyy/mm/DD" << MayFirst << "2024/05/01";
    QTest::newRow("single y is two digits") << "y" << MayFirst << "24";
    QTest::newRow("three y are four digits") << "yyy" << MayFirst << "2024";
    QTest::newRow("m and d without zeros") << "m/d" << MayFirst << "5/1";
    QTest::newRow("m and d two digits anyway") << "m/d" << december << "12/25";
    // mm means minutes only when it comes right after an hh; quoted text may sit between them, but
    // a letter may not. A second mm, or an mm before hh, is the month. For example, "hhxmm" at
    // 9:30 in May gives 09x05.
    QTest::newRow("mm after hh is minutes") << "hh:mm" << MayFirst << "09:30";
    QTest::newRow("mm after hh across a quote") << "hh'h'mm" << MayFirst << "09h30";
    QTest::newRow("mm after minutes is month") << "hh:mm mm" << MayFirst << "09:30 05";
    QTest::newRow("mm after another letter is month") << "hhxmm" << MayFirst << "09x05";
    QTest::newRow("mm before hh is month") << "mm hh" << MayFirst << "05 09";
    QTest::newRow("time with seconds") << "hh:nn:ss" << afternoon << "15:05:09";
    QTest::newRow("time without zeros") << "h:n:s" << afternoon << "15:5:9";
    QTest::newRow("milliseconds") << "z zzz" << MayFirst << "7 007";
    // Quoted text, in single or double quotes, is copied without its quotes, and its letters are
    // not expanded. A quote that is never closed takes the rest of the pattern.
    QTest::newRow("single quotes") << "'yyyy'mm" << MayFirst << "yyyy05";
    QTest::newRow("double quotes") << "\"dd\"dd" << MayFirst << "dd01";
    QTest::newRow("unclosed quote runs to the end") << "dd'mm" << MayFirst << "01mm";
    QTest::newRow("other characters copied") << QStringLiteral("Bak_yyyy年mm月") << MayFirst
                                             << QStringLiteral("Bak_2024年05月");
    QTest::newRow("month names") << "mmm mmmm" << december << "Dec December";
    QTest::newRow("weekday names") << "ddd dddd" << MayFirst << "Wed Wednesday";
    // An am/pm marker switches the hour before it to the 12-hour clock: 15:05 gives 03, and
    // midnight and noon both give 12. AM/PM keeps its case, a/p gives one letter, and ampm prints
    // PM here. Only the nearest hour before a marker changes, and a quoted marker changes none.
    QTest::newRow("am/pm afternoon") << "hh am/pm" << afternoon << "03 pm";
    QTest::newRow("AM/PM after midnight") << "h AM/PM" << justAfterMidnight << "12 AM";
    QTest::newRow("a/p") << "h a/p" << afternoon << "3 p";
    QTest::newRow("noon on the 12-hour clock") << "h a/p" << QDateTime(QDate(2024, 5, 1), QTime(12, 30)) << "12 p";
    QTest::newRow("ampm") << "h ampm" << afternoon << "3 PM";
    QTest::newRow("quoted am/pm leaves 24 hours") << "hh 'am/pm'" << afternoon << "15 am/pm";
    QTest::newRow("marker after next hour is not this hour's") << "hh hh am/pm" << afternoon << "15 03 pm";
    // t and tt give the time without padding on the hour. c writes the short date format followed
    // by the long time, but leaves the time out at exactly midnight.
    QTest::newRow("short time") << "t" << MayFirst << "9:30";
    QTest::newRow("long time") << "tt" << MayFirst << "9:30:15";
    QTest::newRow("c with time") << "c" << MayFirst << "2024/05/01 9:30:15";
    QTest::newRow("c at midnight") << "c" << QDateTime(QDate(2024, 5, 1), QTime(0, 0)) << "2024/05/01";
    QTest::newRow("empty pattern") << "" << MayFirst << "";

    const auto day = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); };
    // gg writes the era name, g its first character, ee the era year in two digits and e the era
    // year without padding. 2024-05-01 falls in year 6 of its era, so ee gives 06.
    QTest::newRow("era name and two-digit era year") << "yymmdd_ggee" << MayFirst << QStringLiteral("240501_令和06");
    QTest::newRow("era initial and era year") << "ge" << MayFirst << QStringLiteral("令6");
    // The days around 2019-04-30 and 1989-01-08 pin the era change to the first day of the new era
    // and not a day earlier.
    QTest::newRow("last day of an era") << "ggee" << day(2019, 4, 30) << QStringLiteral("平成31");
    QTest::newRow("first day of an era") << "gge" << day(1989, 1, 8) << QStringLiteral("平成1");
    QTest::newRow("day before an era") << "gge" << day(1989, 1, 7) << QStringLiteral("昭和64");
    QTest::newRow("first era") << "gge" << day(1912, 7, 29) << QStringLiteral("明治45");
    // Before the earliest era, gg writes nothing and ee falls back to the four-digit Gregorian
    // year.
    QTest::newRow("before the first era") << "ggee" << day(1868, 1, 1) << "1868";
    // clang-format on
}

void TestRunTimeDate::formatDateTime()
{
    QFETCH(QString, pattern);
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(RunTime::formatDateTime(pattern, moment), text);
}

void TestRunTimeDate::formatUsesShortDateFormatForNestedLetters_data()
{
    // clang-format off
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    // ddddd expands to the short date format set for the row, and c expands to that format
    // followed by the long time.
    QTest::newRow("ddddd") << "yyyymmdd" << "ddddd" << "20240501";
    QTest::newRow("c") << "yyyymmdd" << "c" << "20240501 9:30:15";
    // The short date format naming itself must end, not recurse forever.
    QTest::newRow("format naming itself") << "ddddd" << "ddddd" << "";
    // One level of the format inside itself: its own "|", the nested one's, the outer one's.
    QTest::newRow("format naming itself stops at one level") << "ddddd|" << "ddddd|" << "|||";
    QTest::newRow("long date") << "yyyymmdd" << "dddddd" << QStringLiteral("2024年5月1日");
    // clang-format on
}

void TestRunTimeDate::formatUsesShortDateFormatForNestedLetters()
{
    QFETCH(QString, shortFormat);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    RunTime::setShortDateFormat(shortFormat);
    QCOMPARE(RunTime::formatDateTime(pattern, MayFirst), text);
}

// A long short date format full of nested letters expands its length three
// times over; the text must stop soon after it can no longer be a name.
void TestRunTimeDate::formatBoundsNestedExpansion_data()
{
    // clang-format off
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("overlong");

    QTest::newRow("c repeated") << QStringLiteral(" c").repeated(1000) << "yyyymmdd_c" << "20240501_" << true;
    // The replace turns 600 D characters into 120 copies of "ddddd ". Each inner copy yields 120
    // blanks, so a full expansion would give 120 × (120 + 1) = 14520 characters, well past the
    // 8192 that the test allows.
    QTest::newRow("ddddd repeated") << QString(600, u'D').replace(QLatin1String("DDDDD"), QLatin1String("ddddd "))
                                    << "ddddd" << "" << true;
    // Each ddddd at the deepest level writes nothing, and '' copies nothing. Heavy nesting
    // therefore still yields empty text, which must not count as overlong.
    const QString writesNothing = QStringLiteral("ddddd''").repeated(300);
    QTest::newRow("nesting that writes nothing") << writesNothing << writesNothing << "" << false;
    // clang-format on
}

void TestRunTimeDate::formatBoundsNestedExpansion()
{
    QFETCH(QString, shortFormat);
    QFETCH(QString, pattern);
    QFETCH(QString, start);
    QFETCH(bool, overlong);
    RunTime::setShortDateFormat(shortFormat);
    const QString text = RunTime::formatDateTime(pattern, MayFirst);
    QCOMPARE(text.left(start.size()), start);
    QCOMPARE(text.size() > 255, overlong);
    QVERIFY2(text.size() < 8192, qPrintable(QString::number(text.size())));
}

void TestRunTimeDate::formatRefusesDatesWithoutFourDigitYear_data()
{
    // clang-format off
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("invalid") << QDateTime();
    QTest::newRow("year 10000") << QDateTime(QDate(10000, 1, 1), QTime(0, 0));
    QTest::newRow("year before 1") << QDateTime(QDate(-1, 1, 1), QTime(0, 0));
    // clang-format on
}

void TestRunTimeDate::formatRefusesDatesWithoutFourDigitYear()
{
    QFETCH(QDateTime, moment);
    QVERIFY_THROWS_EXCEPTION(RunTime::ConvertError,
                             RunTime::formatDateTime(QStringLiteral("yyyymmdd"), moment));
}

void TestRunTimeDate::dateToStrFollowsShortDateFormat()
{
    // dateToStr follows whatever short date format is set, time letters included, so after the
    // change 9:30 shows as 0930.
    QCOMPARE(RunTime::dateToStr(MayFirst), QStringLiteral("2024/05/01"));
    RunTime::setShortDateFormat(QStringLiteral("yymmdd_hhnn"));
    QCOMPARE(RunTime::dateToStr(MayFirst), QStringLiteral("240501_0930"));
}

// The same pattern at the same moment, asked again once the locale changed.
void TestRunTimeDate::namesFollowTheLocale()
{
    const QString pattern = QStringLiteral("dddd mmmm");
    QCOMPARE(RunTime::formatDateTime(pattern, MayFirst), QStringLiteral("Wednesday May"));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString japanese = RunTime::formatDateTime(pattern, MayFirst);
    // The English locale is restored before comparing, because a failing QCOMPARE returns at once
    // and would otherwise leave Japanese names for the later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(japanese, QStringLiteral("水曜日 5月"));
}

void TestRunTimeDate::strToDate_data()
{
    // clang-format off
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("date"); // invalid: not a date under the format

    const QDate none;
    const QDate mid2024(2024, 1, 15);

    QTest::newRow("eight digits") << "yyyymmdd" << "20240115" << Today << mid2024;
    QTest::newRow("two-digit year") << "yymmdd" << "240115" << Today << mid2024;
    QTest::newRow("dashes") << "yyyy-mm-dd" << "2024-01-15" << Today << mid2024;
    QTest::newRow("separator") << "yyyy/mm/DD" << "2024/01/15" << Today << mid2024;
    QTest::newRow("upper-case format") << "YYYYMMDD" << "20240115" << Today << mid2024;
    // A yy run reads up to four digits, and e or ee reads at most two. So "2024-1-5" under
    // ee-mm-dd reads 20 and then finds 2 where the dash should be. Fewer digits than letters are
    // accepted, so 5 under yy gives 2005 through the window.
    QTest::newRow("short year run reads four digits") << "yy/mm/dd" << "2024/01/15" << Today << mid2024;
    QTest::newRow("era year reads no more digits than letters") << "ee-mm-dd" << "2024-1-5" << Today << none;
    QTest::newRow("digits fewer than letters") << "yy-mm-dd" << "5-1-15" << Today << QDate(2005, 1, 15);
    // A single m reads just one digit, so "12/5/2024" leaves 2 where the slash is expected.
    QTest::newRow("single m reads one digit") << "m/d/yyyy" << "1/5/2024" << Today << QDate(2024, 1, 5);
    QTest::newRow("single m refuses two digits") << "m/d/yyyy" << "12/5/2024" << Today << none;

    QTest::newRow("era name and era year") << "yymmdd_ggee" << QStringLiteral("240501_令和06") << Today << QDate(2024, 5, 1);
    QTest::newRow("era year in today's era") << "eemmdd" << "060501" << Today << QDate(2024, 5, 1);
    QTest::newRow("era initial") << "ge/mm/dd" << QStringLiteral("平31/04/30") << Today << QDate(2019, 4, 30);
    // A 16 is past today's era year of 6, so the earlier era's year 16, 2004, is taken.
    QTest::newRow("single e reads two digits before a literal") << "e.mm.dd" << "16.01.15" << Today << QDate(2004, 1, 15);
    // Without an era name, the latest era whose years reached the number and
    // in which the day exists.
    QTest::newRow("era year past today's in an earlier era") << "eemmdd" << "280229" << Today << QDate(2016, 2, 29);
    // With today in 2030, the current era's year 4 is 2022, which has no 29 February. The match
    // therefore falls to the earlier era's year 4, 1992.
    QTest::newRow("leap day of an earlier era only") << "eemmdd" << "040229" << QDate(2030, 6, 1) << QDate(1992, 2, 29);
    QTest::newRow("era year no era reached") << "eemmdd" << "700101" << Today << none;
    QTest::newRow("era year 0") << "ggee" << QStringLiteral("令和00") << Today << none;
    QTest::newRow("era year 0 without an era name") << "eemmdd" << "000501" << Today << none;
    QTest::newRow("no such era") << "ggeemmdd" << QStringLiteral("天平060501") << Today << none;
    QTest::newRow("Gregorian era name") << "ggyyyy" << "AD2024" << Today << none;

    // Two-digit years fall in the hundred years from fifty before today's year to forty-nine after
    // it. With today in 2024, 74 is 1974 and 73 is 2073; with today in 2030, the window runs from
    // 1980 to 2079.
    QTest::newRow("window start") << "yymmdd" << "740115" << Today << QDate(1974, 1, 15);
    QTest::newRow("window end") << "yymmdd" << "730115" << Today << QDate(2073, 1, 15);
    QTest::newRow("window moves with today") << "yymmdd" << "790115" << QDate(2030, 6, 1) << QDate(2079, 1, 15);
    QTest::newRow("window start moved") << "yymmdd" << "800115" << QDate(2030, 6, 1) << QDate(1980, 1, 15);

    QTest::newRow("leap day") << "yyyymmdd" << "20240229" << Today << QDate(2024, 2, 29);
    QTest::newRow("leap day in a common year") << "yyyymmdd" << "20230229" << Today << none;
    QTest::newRow("30 February") << "yyyymmdd" << "20240230" << Today << none;
    QTest::newRow("month 13") << "yyyymmdd" << "20241301" << Today << none;
    QTest::newRow("year 0") << "yyyymmdd" << "00000115" << Today << none;

    // Blanks in the text are skipped before numbers and literals. A blank in the format needs at
    // least one blank in the text, and a blank left after the last field fails.
    QTest::newRow("leading blank skipped") << "yyyymmdd" << " 20240115" << Today << mid2024;
    QTest::newRow("blank before a number skipped") << "yyyymmdd" << "2024 0115" << Today << mid2024;
    QTest::newRow("blank before a literal skipped") << "yyyy-mm-dd" << "2024 -01-15" << Today << mid2024;
    QTest::newRow("literal blank") << "yyyy mm dd" << "2024 01 15" << Today << mid2024;
    QTest::newRow("extra blank after a literal blank") << "yyyy mm dd" << "2024  01 15" << Today << mid2024;
    QTest::newRow("literal blank missing") << "yyyy mm dd" << "202401 15" << Today << none;
    QTest::newRow("trailing blank left over") << "yyyymmdd" << "20240115 " << Today << none;

    // A literal at the end of the format may be missing from the text, but it may not be replaced
    // by something else. A literal inside the format must be there.
    QTest::newRow("closing literal present") << "yyyy/mm/dd." << "2024/01/15." << Today << mid2024;
    QTest::newRow("closing literal missing") << "yyyy/mm/dd." << "2024/01/15" << Today << mid2024;
    QTest::newRow("closing literal wrong") << "yyyy/mm/dd." << "2024/01/15x" << Today << none;
    QTest::newRow("inner literal missing") << "yyyy-mm-dd" << "202401-15" << Today << none;
    QTest::newRow("quoted literal") << QStringLiteral("yyyy'年'mm'月'dd") << QStringLiteral("2024年01月15")
                                    << Today << mid2024;
    // Unquoted letters that are not date letters are literals matched in any case. Time letters
    // count as such literals too, so "hhnn" does not match digits.
    QTest::newRow("unquoted literal letter, any case") << "yyyymmddH" << "20240115h" << Today << mid2024;

    QTest::newRow("time letters are literals") << "yyyymmdd_hhnn" << "20240115_0930" << Today << none;
    QTest::newRow("suffix in the candidate") << "yyyymmdd" << "40115~01" << Today << none;
    QTest::newRow("digit left over") << "yyyymmdd" << "202401150" << Today << none;
    QTest::newRow("empty") << "yyyymmdd" << "" << Today << none;

    // A date needs a month. A missing year becomes today's year, and a missing day becomes the
    // 1st.
    QTest::newRow("month required") << "yyyydd" << "202415" << Today << none;
    QTest::newRow("missing year is this year") << "mmdd" << "0115" << Today << mid2024;
    QTest::newRow("missing day is the first") << "yyyymm" << "202401" << Today << QDate(2024, 1, 1);

    // Month names match in either case, in short or long form, and a weekday name is accepted
    // before the date. Digits cannot stand in for a month name.
    QTest::newRow("month name") << "dd mmm yyyy" << "15 jan 2024" << Today << mid2024;
    QTest::newRow("long month name") << "dd mmmm yyyy" << "15 January 2024" << Today << mid2024;
    QTest::newRow("weekday name") << "ddd yyyymmdd" << "Mon 20240115" << Today << mid2024;
    QTest::newRow("digits for a month name") << "ddmmmyyyy" << "15012024" << Today << none;
    // clang-format on
}

void TestRunTimeDate::strToDate()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QDate, date);

    // Each row's format is also the format that strToDate parses by. Today is passed explicitly,
    // so the window and era rows do not depend on the real date.
    RunTime::setShortDateFormat(format);
    if (date.isValid())
        QCOMPARE(RunTime::strToDate(text, today), date);
    else
        QVERIFY_THROWS_EXCEPTION(RunTime::ConvertError, RunTime::strToDate(text, today));
}

void TestRunTimeDate::strToDateTime_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment"); // invalid: not a date and time

    const QDateTime none;

    // Every row parses under mm/dd/yy hh:nn:ss. The seconds, or the whole time, may be left off,
    // and a missing time gives midnight. An hour without minutes fails, and 99 falls to 1999
    // through the same window.
    QTest::newRow("full") << "01/15/24 10:20:30" << QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30));
    QTest::newRow("last century by the window") << "12/31/99 23:59:59" << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59));
    QTest::newRow("four-digit year") << "01/15/2024 10:20:30" << QDateTime(QDate(2024, 1, 15), QTime(10, 20, 30));
    QTest::newRow("without seconds") << "01/15/24 10:20" << QDateTime(QDate(2024, 1, 15), QTime(10, 20));
    QTest::newRow("without time") << "01/15/24" << QDateTime(QDate(2024, 1, 15), QTime(0, 0));
    QTest::newRow("year first") << "2024/01/15 10:20:30" << none;
    QTest::newRow("weekday name") << "Mon Jan 15 10:20:30 2024" << none;
    QTest::newRow("hour 25") << "01/15/24 25:00:00" << none;
    QTest::newRow("hour alone") << "01/15/24 10" << none;
    QTest::newRow("text left over") << "01/15/24 10:20:30 x" << none;
    QTest::newRow("no such day") << "02/30/24 10:20:30" << none;
    // clang-format on
}

void TestRunTimeDate::strToDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);

    RunTime::setShortDateFormat(QStringLiteral("mm/dd/yy hh:nn:ss"));
    if (moment.isValid())
        QCOMPARE(RunTime::strToDateTime(text, Today), moment);
    else
        QVERIFY_THROWS_EXCEPTION(RunTime::ConvertError, RunTime::strToDateTime(text, Today));
}

// The clock keeps the zone's offset for a second; what it tells is still the
// local time of a zone away from UTC, asked for twice in a row.
void TestRunTimeDate::systemClockTellsLocalTime()
{
    const QByteArray savedZone = qgetenv("TZ");
    // JST-9 is a POSIX TZ value for a zone nine hours ahead of UTC, which matches the 9 * 3600
    // check. After the loop, the saved value is put back, or TZ is removed if it was unset.
    qputenv("TZ", "JST-9");
    const SystemClock clock;
    for (int i = 0; i < 2; ++i) {
        const QDateTime told = clock.now();
        const QDateTime local = QDateTime::currentDateTime();
        QCOMPARE(told.offsetFromUtc(), 9 * 3600);
        // Both times are read back to back, so a gap of under a second shows that the clock tells
        // the current local time.
        QVERIFY2(qAbs(told.msecsTo(local)) < 1000, qPrintable(told.toString(Qt::ISODate)));
    }
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
}

QTEST_GUILESS_MAIN(TestRunTimeDate)
#include "tst_runtimedate.moc"
