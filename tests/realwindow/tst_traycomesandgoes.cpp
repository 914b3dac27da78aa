// The notification-area icon on a real desktop whose notification area (a
// trayer panel) starts before or after the program, restarts or goes away:
// the icon docks whenever there is one, a minimize goes into it only while it
// is there, and a later start finds a window minimized into it no more.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

#include <algorithm>

namespace {

// Once it holds the notification area: a program started before that finds
// none, rightly. Its panel is no sign: with no icon yet it may stay off the
// screen for a long while.
QProcess *startTray(RealDesktop &desktop)
{
    QProcess *tray = desktop.launch(QStringLiteral("trayer"));
    RealDesktop::waitUntil([&] { return desktop.notificationAreaRuns(); });
    return tray;
}

// Ended, and its windows gone: the process can end before the X server has
// taken them away, and until then the program still sees a tray.
bool stopTray(RealDesktop &desktop, QProcess *tray)
{
    const QStringList windows = desktop.windowsOf(tray, false);
    tray->terminate();
    if (!tray->waitForFinished(RealDesktop::DefaultTimeoutMs))
        tray->kill();
    return RealDesktop::waitUntil([&] {
        return !desktop.notificationAreaRuns()
            && std::none_of(windows.cbegin(), windows.cend(),
                            [&](const QString &window) { return desktop.windowExists(window); });
    });
}

// The program's icon docked in the tray, once it is.
QString dockedIcon(RealDesktop &desktop, const QProcess *tray, const QProcess *program)
{
    QString icon;
    RealDesktop::waitUntil([&] {
        icon = desktop.windowsInside(tray, program).value(0);
        return !icon.isEmpty();
    });
    return icon;
}

// The settings window, in any state; empty when the program has none.
QString settingsWindow(RealDesktop &desktop, const QProcess *program)
{
    return desktop.windows(program, SettingsWindowTitle, false).value(0);
}

// Whether the settings window is in that state now. Hidden: withdrawn, or
// no longer managed at all.
bool settingsWindowIsIn(RealDesktop &desktop, const QProcess *program, const QString &state)
{
    const QString window = settingsWindow(desktop, program);
    const QString now = window.isEmpty() ? QString() : desktop.windowState(window);
    if (state == QLatin1String("Withdrawn"))
        return now.isEmpty() || now == state;
    return now == state;
}

bool settingsWindowIn(RealDesktop &desktop, const QProcess *program, const QString &state,
                      int timeoutMs = RealDesktop::DefaultTimeoutMs)
{
    return RealDesktop::waitUntil([&] { return settingsWindowIsIn(desktop, program, state); },
                                  timeoutMs);
}

// Minimizes the shown settings window through the window manager until it
// comes to the state the program should leave it in. Just shown, the
// window's own activation can reach the window manager after the minimize
// and take it back: a window still or again on the screen is minimized
// again, as a user would. A minimize that went through is never made
// again, so a window left in another state still fails.
bool minimizeInto(RealDesktop &desktop, const QProcess *program, const QString &state)
{
    constexpr int PatienceMs = 3000;
    QDeadlineTimer patience(0);
    return RealDesktop::waitUntil([&] {
        if (settingsWindowIsIn(desktop, program, state))
            return true;
        if (patience.hasExpired()
            && settingsWindowIsIn(desktop, program, QStringLiteral("Normal"))) {
            desktop.minimizeWindow(settingsWindow(desktop, program));
            patience.setRemainingTime(PatienceMs);
        }
        return false;
    });
}

// The icon's menu, opened by a right click: the window the program maps
// that it had not mapped before (a count would miss it while the panel,
// closed by a minimize into the tray, is still going away). Empty when none
// comes within a user's patience. The icon is looked for as the click comes,
// as a user sees it: Qt may make its window anew once it has docked.
QString openIconMenu(RealDesktop &desktop, const QProcess *tray, const QProcess *program)
{
    constexpr int PatienceMs = 5000;
    const QStringList mappedBefore = desktop.windowsOf(program);
    const QString icon = dockedIcon(desktop, tray, program);
    if (icon.isEmpty() || !desktop.clickWindow(icon, 3))
        return QString();
    QString menu;
    RealDesktop::waitUntil(
        [&] {
            const QStringList mapped = desktop.windowsOf(program);
            const auto added =
                std::find_if(mapped.cbegin(), mapped.cend(),
                             [&](const QString &window) { return !mappedBefore.contains(window); });
            menu = added == mapped.cend() ? QString() : *added;
            return !menu.isEmpty();
        },
        PatienceMs);
    return menu;
}

// Shows the hidden settings window through 設定画面 表示 (&S) of the icon's
// menu, until it stands on the screen with the focus, as a user sees it
// before minimizing it: a minimize while the showing still settles (its
// activation not yet through the window manager) is taken back. A pick that gets
// lost is made again, as a user would: the menu may not come, or the
// program, still taking in that its window just went away, may close it
// before the key. A pick that acted is never made again, so a window that
// came back by itself is not hidden and shown over.
bool showThroughTheIconMenu(RealDesktop &desktop, const QProcess *tray, const QProcess *program)
{
    constexpr int PatienceMs = 10000;
    const QDeadlineTimer deadline(RealDesktop::DefaultTimeoutMs);
    while (!deadline.hasExpired()) {
        if (!settingsWindowIn(desktop, program, QStringLiteral("Withdrawn"), 0))
            return false;
        const QString menu = openIconMenu(desktop, tray, program);
        if (!menu.isEmpty() && desktop.windowsOf(program).contains(menu)
            && desktop.pressKeys({QStringLiteral("s")})
            && settingsWindowIn(desktop, program, QStringLiteral("Normal"), PatienceMs))
            return RealDesktop::waitUntil(
                [&] { return desktop.activeWindow() == settingsWindow(desktop, program); });
    }
    return false;
}

bool secondStartEnds(RealDesktop &desktop)
{
    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    return desktop.waitForExit(second) && second->exitStatus() == QProcess::NormalExit
        && second->exitCode() == 0;
}

} // namespace

class TestTrayComesAndGoes : public QObject
{
    Q_OBJECT

private slots:
    void iconDocksIntoATrayStartedLater();
    void secondStartEndsWhileTheTrayHoldsTheWindow();
};

// At login the panel may come up after the program, and a panel may restart.
void TestTrayComesAndGoes::iconDocksIntoATrayStartedLater()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nFldChkBx7=1\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QVERIFY2(!desktop.waitForWindow(program, SettingsWindowTitle).isEmpty(),
             qPrintable(desktop.failure()));

    QProcess *tray = startTray(desktop);
    QString icon = dockedIcon(desktop, tray, program);
    QVERIFY2(!icon.isEmpty(), "no icon in the tray started after the program");

    // The minimize goes into that tray, and its icon brings the window back.
    QVERIFY2(minimizeInto(desktop, program, QStringLiteral("Withdrawn")),
             "the minimize does not go into the tray");
    QVERIFY2(showThroughTheIconMenu(desktop, tray, program),
             "the icon's menu does not bring the window back");

    QVERIFY2(stopTray(desktop, tray), "the tray's windows stay after it ended");
    QProcess *restarted = startTray(desktop);
    icon = dockedIcon(desktop, restarted, program);
    QVERIFY2(!icon.isEmpty(), "no icon in the restarted tray");
    QCOMPARE(program->state(), QProcess::Running);
}

// Started into a working tray and shown through the icon's menu, the window
// gives its taskbar entry and title to the settings window: minimized into
// the tray it comes back through that menu, and a later start just ends.
// Once the tray is gone, a minimize is an ordinary one and a later start is
// the way back.
void TestTrayComesAndGoes::secondStartEndsWhileTheTrayHoldsTheWindow()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nICON_Flg=1\nFldChkBx7=1\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *tray = startTray(desktop);
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString icon = dockedIcon(desktop, tray, program);
    QVERIFY2(!icon.isEmpty(), "no icon in the tray");
    QVERIFY2(showThroughTheIconMenu(desktop, tray, program),
             "the icon's menu does not show the window");
    QVERIFY2(!desktop.waitForWindow(program, SettingsWindowTitle).isEmpty(),
             qPrintable(desktop.failure()));

    QVERIFY2(minimizeInto(desktop, program, QStringLiteral("Withdrawn")),
             "the minimize does not go into the tray");
    QVERIFY2(secondStartEnds(desktop), qPrintable(desktop.failure()));
    // The menu shows only a hidden window: one the later start brought back fails here.
    QVERIFY2(showThroughTheIconMenu(desktop, tray, program),
             "the later start shows the window, or the icon's menu does not bring it back");

    QVERIFY2(stopTray(desktop, tray), "the tray's windows stay after it ended");
    QVERIFY2(minimizeInto(desktop, program, QStringLiteral("Iconic")),
             "with the tray gone the minimize is no ordinary one");
    QVERIFY2(secondStartEnds(desktop), qPrintable(desktop.failure()));
    QVERIFY2(settingsWindowIn(desktop, program, QStringLiteral("Normal")),
             "a later start does not bring the minimized window back");
}

QTEST_GUILESS_MAIN(TestTrayComesAndGoes)
#include "tst_traycomesandgoes.moc"
