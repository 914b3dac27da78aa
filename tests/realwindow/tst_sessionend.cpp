// The session ending under the running program on a real desktop: a
// termination signal is a normal exit, with the exit-time write and no
// question, also while the settings window and the drop panel are both shown
// (when closing the window would ask).
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/ProfileFile.h"

#include <QtTest>

#include <csignal>

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void signalWritesTheSettingsAndEnds_data();
    void signalWritesTheSettingsAndEnds();
};

void TestSessionEnd::signalWritesTheSettingsAndEnds_data()
{
    // clang-format off
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("SIGTERM (logout, shutdown)") << int(SIGTERM);
    QTest::newRow("SIGHUP (terminal closed)") << int(SIGHUP);
    // clang-format on
}

void TestSessionEnd::signalWritesTheSettingsAndEnds()
{
    QFETCH(int, signalNumber);

    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    // Panel open at start beside the shown settings window.
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nDBox_Flg=1\nFldChkBx7=1\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QVERIFY2(!desktop.waitForWindow(program, SettingsWindowTitle).isEmpty(),
             qPrintable(desktop.failure()));

    QCOMPARE(::kill(pid_t(program->processId()), signalNumber), 0);

    QVERIFY2(desktop.waitForExit(program), qPrintable(desktop.failure()));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    // Only the exit-time write stores the footer sides.
    const ProfileFile written(settingsFile(desktop));
    QVERIFY(!written.ReadString(QStringLiteral("FooterLR"), QStringLiteral("Footer1"), QString())
                 .isEmpty());
    QCOMPARE(written.ReadString(QStringLiteral("Condition"), QStringLiteral("DBox_Flg"), QString()),
             QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"
