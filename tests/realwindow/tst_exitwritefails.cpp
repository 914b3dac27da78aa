// The settings folder goes away under the running program, so the exit-time
// write fails. Closing the settings window shows the error, each time, and
// the program stays open with the session's changes; once the folder is back
// the exit goes through. A termination signal ends the program anyway. A
// write refused only for the file's size keeps nothing open.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/SettingsFileRead.h"

#include <QtTest>

#include <csignal>

class TestExitWriteFails : public QObject
{
    Q_OBJECT

private slots:
    void closingStaysOpenUntilTheWriteSucceeds();
    void signalEndsAnyway();
    void settingsAtTheLimitEndOnTheFirstYes();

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

// A settings file read at the limit, exactly 1 MB, that the exit-time write
// would make a few bytes larger: after the exit question's Yes one box says
// so, and its OK ends the program, the file as it was.
void TestExitWriteFails::settingsAtTheLimitEndOnTheFirstYes()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QByteArray before = "[Condition]\nDBox_Flg=1\nFldChkBx7=1\n;";
    before += QByteArray(MaxSettingsFileBytes - before.size() - 1, 'x') + '\n';
    QVERIFY(writeSettingsFile(desktop, before));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));
    QVERIFY2(!desktop.waitForWindow(program, QStringLiteral("ZQ/Drop")).isEmpty(),
             qPrintable(desktop.failure()));

    QVERIFY(desktop.closeWindow(window));
    const QString question = desktop.waitForWindow(program, MessageBoxTitle);
    QVERIFY2(!question.isEmpty(), qPrintable(desktop.failure()));
    QVERIFY(desktop.typeKeys(question, {QStringLiteral("y")}));
    QString error;
    QVERIFY2(RealDesktop::waitUntil([&] {
                 const QStringList boxes = desktop.windows(program, MessageBoxTitle);
                 error = boxes.isEmpty() || boxes.first() == question ? QString() : boxes.first();
                 return !error.isEmpty();
             }),
             "no box after the exit question");
    QVERIFY(desktop.typeKeys(error, {QStringLiteral("Return")}));

    QVERIFY2(desktop.waitForExit(program), "the program stayed open");
    QCOMPARE(program->exitCode(), 0);
    QFile ini(settingsFile(desktop));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll() == before);
}

QTEST_GUILESS_MAIN(TestExitWriteFails)
#include "tst_exitwritefails.moc"
