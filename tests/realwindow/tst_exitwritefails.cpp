// The settings folder goes away under the running program, so the exit-time
// write fails. Closing the settings window shows the error, each time, and
// the program stays open with the session's changes; once the folder is back
// the exit goes through. A termination signal ends the program anyway.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

#include <csignal>

class TestExitWriteFails : public QObject
{
    Q_OBJECT

private slots:
    void closingStaysOpenUntilTheWriteSucceeds();
    void signalEndsAnyway();

private:
    // Starts the program on default settings (the settings window shown) and
    // removes its settings folder. The settings window's id, empty on failure.
    QString startAndRemoveTheFolder(RealDesktop &desktop, QProcess *&program);
};

QString TestExitWriteFails::startAndRemoveTheFolder(RealDesktop &desktop, QProcess *&program)
{
    if (!desktop.start())
        return QString();
    const QString folder = settingsFolder(desktop);
    program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    if (!window.isEmpty() && !QDir(folder).removeRecursively())
        return QString();
    return window;
}

void TestExitWriteFails::closingStaysOpenUntilTheWriteSucceeds()
{
    RealDesktop desktop;
    QProcess *program = nullptr;
    const QString window = startAndRemoveTheFolder(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(desktop.closeWindow(window));
        const QString error = desktop.waitForWindow(program, MessageBoxTitle);
        QVERIFY2(!error.isEmpty(),
                 qPrintable(QStringLiteral("no error box at attempt %1: ").arg(attempt)
                            + desktop.failure()));
        QVERIFY(desktop.typeKeys(error, {QStringLiteral("Return")}));
        QVERIFY2(RealDesktop::waitUntil(
                     [&] { return desktop.windows(program, MessageBoxTitle).isEmpty(); }),
                 "the error box stayed");
        QCOMPARE(program->state(), QProcess::Running);
        QVERIFY2(!desktop.windows(program, SettingsWindowTitle).isEmpty(),
                 "the settings window left the screen");
    }

    settingsFolder(desktop);
    QVERIFY(desktop.closeWindow(window));
    QVERIFY2(desktop.waitForExit(program), qPrintable(desktop.failure()));
    QCOMPARE(program->exitCode(), 0);
    QVERIFY(QFile::exists(settingsFile(desktop)));
}

// Logout or shutdown cannot wait: the error goes to the log, and nothing asks.
void TestExitWriteFails::signalEndsAnyway()
{
    RealDesktop desktop;
    QProcess *program = nullptr;
    const QString window = startAndRemoveTheFolder(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    QCOMPARE(::kill(pid_t(program->processId()), SIGTERM), 0);

    QVERIFY2(desktop.waitForExit(program), qPrintable(desktop.failure()));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestExitWriteFails)
#include "tst_exitwritefails.moc"
