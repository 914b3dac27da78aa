// A second start of the program on a real desktop without a notification
// area: it hands the start over to the running one and ends; the running one
// brings its settings window back when it was minimized.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

class TestSecondStart : public QObject
{
    Q_OBJECT

private slots:
    void handsOverAndEnds_data();
    void handsOverAndEnds();
};

void TestSecondStart::handsOverAndEnds_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("stateBefore");

    QTest::newRow("settings window shown") << QByteArray() << "Normal";
    // With no tray to start into, the window starts as an ordinary minimized one.
    QTest::newRow("started into the missing tray")
        << QByteArray("[Condition]\nICON_Flg=1\nFldChkBx7=1\n") << "Iconic";
    // clang-format on
}

void TestSecondStart::handsOverAndEnds()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, stateBefore);

    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, settings));
    QVERIFY(writeFooterList(desktop));
    QProcess *first = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QString window;
    QVERIFY2(RealDesktop::waitUntil([&] {
                 window = desktop.windows(first, SettingsWindowTitle, false).value(0);
                 return !window.isEmpty() && desktop.windowState(window) == stateBefore;
             }),
             qPrintable(QStringLiteral("no settings window in state ") + stateBefore));

    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QVERIFY2(desktop.waitForExit(second), qPrintable(desktop.failure()));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);

    QVERIFY(RealDesktop::waitUntil(
        [&] { return desktop.windowState(window) == QLatin1String("Normal"); }));
    QCOMPARE(desktop.windows(first, SettingsWindowTitle), QStringList{window});
    QCOMPARE(first->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
