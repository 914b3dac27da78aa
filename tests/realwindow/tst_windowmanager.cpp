// The settings window under a real window manager without a notification
// area: flag changes, closing, hiding and the start minimized, acted on
// through the keyboard and the window manager as a user would.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/ProfileFile.h"

#include <QtTest>

namespace {

QString storedValue(const RealDesktop &desktop, const QString &section, const QString &key)
{
    return ProfileFile(settingsFile(desktop)).ReadString(section, key, QString());
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void stayOnTopThenCloseAsksTheExitQuestion();
    void hidingWithoutTrayOrPanelLeavesAMinimizedWindow();
    void startIntoTheTrayWithoutAreasIsMinimized();
};

// The flag change re-shows the window; it must not count as hiding it, or
// the close would end the program without the question.
void TestWindowManager::stayOnTopThenCloseAsksTheExitQuestion()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nDBox_Flg=1\nFldChkBx7=1\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    // ファイル(&F) > Dropパネル 常に手前に表示(&T); the action writes its mark at once.
    QVERIFY2(desktop.typeKeys(window, {QStringLiteral("alt+f"), QStringLiteral("t")}),
             qPrintable(desktop.failure()));
    QVERIFY(RealDesktop::waitUntil([&] {
        return storedValue(desktop, QStringLiteral("Window"), QStringLiteral("FormStyle"))
            == QLatin1String("0");
    }));
    const QString reshown = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!reshown.isEmpty(), qPrintable(desktop.failure()));

    QVERIFY2(desktop.closeWindow(reshown), qPrintable(desktop.failure()));

    QVERIFY2(!desktop.waitForWindow(program, MessageBoxTitle).isEmpty(),
             qPrintable(desktop.failure()));
    QCOMPARE(program->state(), QProcess::Running);
}

// Hidden through 設定画面 with the panel closed and no tray, the program
// would have no window left: the settings window stays minimized, and a
// second start brings it back.
void TestWindowManager::hidingWithoutTrayOrPanelLeavesAMinimizedWindow()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nFldChkBx7=1\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    // ファイル(&F) > 設定画面 表示 (&S): hides the shown settings window.
    QVERIFY2(desktop.typeKeys(window, {QStringLiteral("alt+f"), QStringLiteral("s")}),
             qPrintable(desktop.failure()));

    QVERIFY2(RealDesktop::waitUntil([&] {
                 const QString shown =
                     desktop.windows(program, SettingsWindowTitle, false).value(0);
                 return !shown.isEmpty() && desktop.windowState(shown) == QLatin1String("Iconic");
             }),
             "the settings window is not left minimized");
    QCOMPARE(program->state(), QProcess::Running);

    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QVERIFY2(desktop.waitForExit(second), qPrintable(desktop.failure()));
    QVERIFY2(!desktop.waitForWindow(program, SettingsWindowTitle).isEmpty(),
             qPrintable(desktop.failure()));
}

// No footer area: the settings window is shown during the start (the empty
// panel's notices come up and are acknowledged) and then minimized, with its
// own taskbar entry; it must end up minimized, not shown.
void TestWindowManager::startIntoTheTrayWithoutAreasIsMinimized()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nICON_Flg=1\n"));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));

    QVERIFY2(RealDesktop::waitUntil([&] {
                 const QString notice = desktop.windows(program, MessageBoxTitle).value(0);
                 if (!notice.isEmpty()) {
                     desktop.typeKeys(notice, {QStringLiteral("Return")});
                     return false;
                 }
                 const QString window =
                     desktop.windows(program, SettingsWindowTitle, false).value(0);
                 return !window.isEmpty() && desktop.windowState(window) == QLatin1String("Iconic");
             }),
             "the settings window does not end up minimized");
    QVERIFY(desktop.windows(program, SettingsWindowTitle).isEmpty());
}

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
