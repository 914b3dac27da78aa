// The language of Qt's own texts: Japanese beside the Japanese window
// layouts (the question boxes' buttons, the dialogs), and the calendar's
// month and day names in the program's language.
#include "tst_qorvfmainfixture.h"
#include "tst_userstep.h"

#include "main/WindowLanguage.h"

#include <QCalendarWidget>
#include <QMessageBox>
#include <QPushButton>

class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void qtOwnTextsFollowTheWindowTexts();
    void calendarNames_data();
    void calendarNames();
};

void TestWindowLanguage::qtOwnTextsFollowTheWindowTexts()
{
    MainWindowFixture fixture;
    const auto yesText = [] {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    QCOMPARE(yesText(), QStringLiteral("&Yes"));
    {
        WindowLanguage japanese;
        QCOMPARE(japanese.install(fixture.executablePath(), fixture.languageStore()),
                 WindowLanguage::Language::Japanese);
        QVERIFY2(yesText().contains(QStringLiteral("はい")), qPrintable(yesText()));
    }
    // Its translators go with it.
    QCOMPARE(yesText(), QStringLiteral("&Yes"));
}

void TestWindowLanguage::calendarNames_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("january");

    QTest::newRow("Japanese") << 0 << "1月";
    QTest::newRow("English") << 1 << "January";
    QTest::newRow("other number: English") << 2 << "January";
    // clang-format on
}

void TestWindowLanguage::calendarNames()
{
    QFETCH(int, langNum);
    QFETCH(QString, january);
    MainWindowFixture fixture;
    fixture.writeIni(QStringLiteral("[Condition]\nLang=%1\n").arg(langNum).toUtf8());
    auto w = fixture.create();

    userStep(*w, QStringLiteral("BitBtn6")); // the calendar is made when first opened
    const auto *calendar = control<QCalendarWidget>(*w, "JvMonthCalendar1");
    QCOMPARE(calendar->locale().monthName(1), january);
}

QTEST_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"
