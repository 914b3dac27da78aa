// The settings window's question at closing, its minimize into the
// notification area and the menu it shares with the notification-area icon.
#include "tst_qorvfmainfixture.h"

#include "droppanel/FPnl.h"
#include "settings/ProfileFile.h"
#include "platform/SingleInstance.h"

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

namespace {

// Which write a close left in the settings file: only the exit-time write
// stores the footer sides, and only a settings write (exit or hiding) the
// window's left edge; the drop panel writes keys of its own.
QString writeSeen(const MainWindowFixture &fixture)
{
    // The exit key is checked first because, per the note above, an exit write also stores the
    // window's left edge; checking Left first would report an exit as "hide". Callers remove the
    // file before closing, so any key found was written by the close.
    const ProfileFile ini(fixture.iniPath());
    if (!ini.ReadString(QStringLiteral("FooterLR"), QStringLiteral("Footer1"), QString()).isEmpty())
        return QStringLiteral("exit");
    if (!ini.ReadString(QStringLiteral("Window"), QStringLiteral("Left"), QString()).isEmpty())
        return QStringLiteral("hide");
    return QStringLiteral("none");
}

// Keeps the recorded boxes of one kind in the order they were shown, so a test can count the
// questions apart from the error boxes.
QList<RecordingNotifier::Shown> shownOfKind(const RecordingNotifier &notifier,
                                            RecordingNotifier::Kind kind)
{
    QList<RecordingNotifier::Shown> out;
    for (const RecordingNotifier::Shown &s : notifier.shown) {
        if (s.kind == kind)
            out << s;
    }
    return out;
}

// The settings window shown through its action, the text-removal area on,
// with or without a notification area and an open drop panel.
std::unique_ptr<TFrmQorvMain> shownWindow(MainWindowFixture &fixture, bool trayAvailable,
                                          bool panelOpen)
{
    // Only FldChkBx7=1 is written, so every other setting the window reads takes its default.
    fixture.writeIni("[Condition]\nFldChkBx7=1\n");
    auto w = fixture.create();
    // The tray check is injected rather than asked of the desktop, so each row decides whether a
    // notification area exists.
    w->setTrayAvailability([trayAvailable] { return trayAvailable; });
    // The settings window is shown before the panel is opened, the same order the closing test
    // uses.
    w->NormalFrmExecute();
    if (panelOpen)
        w->FDropWShowExecute();
    return w;
}

// The questions are compared whole, the \r\n line break included, so any change to the wording or
// break fails the closing rows.
const QString JapaneseQuestion = QStringLiteral(
    "プログラムを終了しますか？\r\nはい(Y):プログラムの終了 / いいえ(N):設定画面を閉じる");
const QString EnglishQuestion = QStringLiteral(
    "Do you want to exit the program?\r\nYes(Y):Exiting the program / No(N):Close the Window");

} // namespace

// QtTest pairs each slot with the one ending in _data, running it once for each row that the _data
// slot adds.
class TestVisibility : public QObject
{
    Q_OBJECT

private slots:
    void closing_data();
    void closing();
    void failedExitShowsOneBox_data();
    void failedExitShowsOneBox();
    void minimize_data();
    void minimize();
    void findableOnlyWhileTheSettingsWindowIsHidden();
    void flagChangeIsNoHiding();
    void secondStartBringsTheWindowBack_data();
    void secondStartBringsTheWindowBack();
    void hidingNeverLeavesNoWindow_data();
    void hidingNeverLeavesNoWindow();
    void trayMenuRunsTheActions_data();
    void trayMenuRunsTheActions();
    void trayMenuIsTheWindowsContextMenu();
};

// Each row gives the state before the close (common-settings flag, panel, settings window,
// language number, queued answer) and what must follow: the question shown, close()'s result, the
// panel and settings window, and which write writeSeen finds.
void TestVisibility::closing_data()
{
    // clang-format off
    QTest::addColumn<bool>("commonConfig");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("panelAfter");
    QTest::addColumn<bool>("settingsShownAfter");
    QTest::addColumn<QString>("written");

    // Language number 0 asks in Japanese; Yes lets the close succeed, takes the panel away and
    // does the exit-time write.
    QTest::newRow("both shown, Yes") << true << true << true << 0 << true << JapaneseQuestion << true << false
                                     << false << "exit";
    // No refuses the close: the panel stays, the settings window is hidden, and only the hiding's
    // write (the left edge, no footer) is found.
    QTest::newRow("both shown, No: only the settings window goes")
        << true << true << true << 0 << false << JapaneseQuestion << false << true << false << "hide";
    QTest::newRow("both shown, English") << true << true << true << 1 << true << EnglishQuestion << true << false
                                         << false << "exit";
    // Any number other than 0 gets the English text; 2 is taken as a case beyond the two known
    // numbers.
    QTest::newRow("other language number asks in English")
        << true << true << true << 2 << false << EnglishQuestion << false << true << false << "hide";
    // With the settings window not shown there is no question; close() still returns true and
    // writes at exit, yet the panel is expected to remain.
    QTest::newRow("panel only") << true << true << false << 0 << false << QString() << true << true << false
                                << "exit";
    QTest::newRow("settings window only") << true << false << true << 0 << false << QString() << true << false
                                          << false << "exit";
    QTest::newRow("neither") << true << false << false << 0 << false << QString() << true << false << false
                             << "exit";
    // With the common-settings flag false nothing is asked and nothing is written, although
    // close() succeeds and the panel stays.
    QTest::newRow("common settings just adopted") << false << true << true << 0 << false << QString() << true
                                                  << true << false << "none";
    // clang-format on
}

void TestVisibility::closing()
{
    QFETCH(bool, commonConfig);
    QFETCH(bool, panelOpen);
    QFETCH(bool, settingsShown);
    QFETCH(int, langNum);
    QFETCH(bool, answerYes);
    QFETCH(QString, question);
    QFETCH(bool, closed);
    QFETCH(bool, panelAfter);
    QFETCH(bool, settingsShownAfter);
    QFETCH(QString, written);

    MainWindowFixture fixture;
    // The language number comes from the row, so the same file layout yields either question.
    fixture.writeIni(QStringLiteral("[Condition]\nLang=%1\nFldChkBx7=1\n").arg(langNum).toUtf8());
    auto w = fixture.create();
    if (settingsShown)
        w->NormalFrmExecute();
    if (panelOpen)
        w->FDropWShowExecute();
    // These check that the setup took effect, so a failure after close() cannot come from a panel
    // or window that never opened.
    QCOMPARE(FPnlFrm != nullptr, panelOpen);
    QCOMPARE(checked(*w, "NormalFrm"), settingsShown);
    // Removing the file leaves writeSeen to see only what the close itself writes; "none" then
    // means no write at all.
    QFile::remove(fixture.iniPath());
    w->setCommonConfigFlg(commonConfig);
    // Marks unsaved changes, so a close that skips writing is not explained by a clean state.
    w->ModeChgFlg = true;
    // Clears boxes left from creation and setup; only the close's boxes are counted.
    fixture.notifier.shown.clear();
    // Exactly one answer is queued, which suits at most one question per close.
    fixture.notifier.answers = {answerYes ? Notifier::Answer::Yes : Notifier::Answer::No};

    // close() returns whether the window accepted the close event, which is false when the answer
    // No only hides the settings window.
    QCOMPARE(w->close(), closed);

    const QList<RecordingNotifier::Shown> asked =
        shownOfKind(fixture.notifier, RecordingNotifier::Question);
    if (question.isEmpty()) {
        QVERIFY(asked.isEmpty());
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, question);
        // The question's default button must be No, so pressing Enter does not end the program.
        QVERIFY(!asked[0].defaultYes);
    }
    // No row may raise an error box; the write-failure case is tested separately.
    QVERIFY(shownOfKind(fixture.notifier, RecordingNotifier::Error).isEmpty());
    QCOMPARE(FPnlFrm != nullptr, panelAfter);
    QCOMPARE(checked(*w, "FDropWShow"), panelAfter);
    QCOMPARE(w->isVisible(), settingsShownAfter);
    QCOMPARE(checked(*w, "NormalFrm"), settingsShownAfter);
    QCOMPARE(writeSeen(fixture), written);
}

// Every row has at least one window shown, so each close reaches the exit write that fails.
void TestVisibility::failedExitShowsOneBox_data()
{
    // clang-format off
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("settingsShown");

    QTest::newRow("both shown, Yes") << true << true;
    QTest::newRow("panel only") << true << false;
    QTest::newRow("settings window only") << false << true;
    // clang-format on
}

// The settings folder has gone: an exit cannot write the settings. One box
// says so, and everything stays as it was, the panel included, so that the
// session's changes and places are still there to be written.
void TestVisibility::failedExitShowsOneBox()
{
    QFETCH(bool, panelOpen);
    QFETCH(bool, settingsShown);

    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nFldChkBx7=1\n");
    auto w = fixture.create();
    if (settingsShown)
        w->NormalFrmExecute();
    if (panelOpen)
        w->FDropWShowExecute();
    // With the folder gone the settings file cannot be created, so the exit-time write fails.
    QVERIFY(QDir(fixture.settingsFolder()).removeRecursively());
    fixture.notifier.shown.clear();
    // Yes is queued for the rows that ask, so the close goes on to attempt the exit.
    fixture.notifier.answers = {Notifier::Answer::Yes};

    QVERIFY(!w->close());

    QCOMPARE(shownOfKind(fixture.notifier, RecordingNotifier::Error).size(), 1);
    // The error names the settings file's full path followed by a fixed suffix, compared exactly.
    QCOMPARE(shownOfKind(fixture.notifier, RecordingNotifier::Error).first().text,
             fixture.iniPath() + QStringLiteral(" に書き込めません"));
    QCOMPARE(FPnlFrm != nullptr, panelOpen);
    QCOMPARE(checked(*w, "FDropWShow"), panelOpen);
    QCOMPARE(w->isVisible(), settingsShown);
}

// With a tray, minimizing hides the window, unchecks NormalFrm and closes any panel; without one
// it is an ordinary minimize that changes nothing else.
void TestVisibility::minimize_data()
{
    // clang-format off
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<bool>("normalFrmAfter");
    QTest::addColumn<bool>("panelAfter");

    QTest::newRow("into the tray, panel open") << true << true << false << false << false;
    QTest::newRow("into the tray, panel closed") << true << false << false << false << false;
    QTest::newRow("no tray: an ordinary minimize") << false << true << true << true << true;
    // clang-format on
}

void TestVisibility::minimize()
{
    QFETCH(bool, trayAvailable);
    QFETCH(bool, panelOpen);
    QFETCH(bool, visibleAfter);
    QFETCH(bool, normalFrmAfter);
    QFETCH(bool, panelAfter);

    MainWindowFixture fixture;
    auto w = shownWindow(fixture, trayAvailable, panelOpen);
    // Recorded before minimizing, so the check after can show the minimize left this action's
    // state alone.
    const bool sizeableEnabled = control<QAction>(*w, "FrmSizeable")->isEnabled();
    // The file is removed and changes are marked, so the checks can show that minimizing neither
    // writes nor clears the mark.
    QFile::remove(fixture.iniPath());
    w->ModeChgFlg = true;

    w->showMinimized();
    // The wait lets the event loop run the handling that follows the state change before anything
    // is checked.
    QTest::qWait(20);

    QCOMPARE(w->isVisible(), visibleAfter);
    // The window counts as minimized in every row, including those where it is also hidden.
    QVERIFY(w->isMinimized());
    QCOMPARE(checked(*w, "NormalFrm"), normalFrmAfter);
    QCOMPARE(FPnlFrm != nullptr, panelAfter);
    QCOMPARE(checked(*w, "FDropWShow"), panelAfter);
    // The panel's other actions keep their state; the settings are not written.
    QCOMPARE(control<QAction>(*w, "FrmSizeable")->isEnabled(), sizeableEnabled);
    QCOMPARE(writeSeen(fixture), QStringLiteral("none"));
    QVERIFY(w->ModeChgFlg);
    QVERIFY(shownOfKind(fixture.notifier, RecordingNotifier::Error).isEmpty());
}

// A later start finds the running one by its title while the settings window
// is hidden, not while it is shown through its action or minimized into the
// tray (the icon's menu leads back then).
void TestVisibility::findableOnlyWhileTheSettingsWindowIsHidden()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nICON_Flg=1\nFldChkBx7=1\n");
    auto w = fixture.create();
    w->setTrayAvailability([] { return true; });
    // The window starts hidden with a tray present, so the later start can find it by title right
    // away.
    w->showAtStart(true);
    QAction *menuItem = control<QAction>(*w, "MenuItem1");
    const QString findable = SingleInstance::ApplicationTitle;
    // The title a later start looks for is set only while the settings window is hidden.
    QCOMPARE(w->applicationWindowTitle(), findable);

    // The first trigger of MenuItem1 shows the settings window, and the title is cleared.
    menuItem->trigger();
    QVERIFY(w->isVisible());
    QCOMPARE(w->applicationWindowTitle(), QString());

    // Minimizing with a tray hides the window after the event loop runs, hence the retrying check.
    w->showMinimized();
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(!menuItem->isChecked());
    QCOMPARE(w->applicationWindowTitle(), QString());

    // From the tray the same action shows the window again un-minimized and checks the menu item.
    menuItem->trigger();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isMinimized());
    QVERIFY(menuItem->isChecked());
    QCOMPARE(w->applicationWindowTitle(), QString());

    // A third trigger hides it through the action, and only then is the title set again.
    menuItem->trigger();
    QVERIFY(!w->isVisible());
    QCOMPARE(w->applicationWindowTitle(), findable);
}

// Stay-on-top re-creates the shown window; that is no hiding: the settings
// window stays shown, its marked changes stay marked, and closing it while
// the panel is open still asks.
void TestVisibility::flagChangeIsNoHiding()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nFldChkBx7=1\n");
    auto w = fixture.create();
    w->NormalFrmExecute();
    w->FDropWShowExecute();
    QVERIFY(FPnlFrm);
    w->ModeChgFlg = true;
    // Recorded before the toggle, so the check after holds whichever default the flag has.
    const bool onTop = w->windowFlags() & Qt::WindowStaysOnTopHint;

    // N3 in the shared menu toggles stay-on-top, which re-creates the shown window.
    w->findChild<QMenu *>(QStringLiteral("PopupActionBar3"))
        ->findChild<QAction *>(QStringLiteral("N3"))
        ->trigger();

    QCOMPARE(bool(w->windowFlags() & Qt::WindowStaysOnTopHint), !onTop);
    QVERIFY(w->isVisible());
    QVERIFY(checked(*w, "NormalFrm"));
    QVERIFY(w->ModeChgFlg);
    QCOMPARE(w->applicationWindowTitle(), QString());
    fixture.notifier.shown.clear();
    // No is queued: with the panel open, No only hides the settings window, so close() must return
    // false.
    fixture.notifier.answers = {Notifier::Answer::No};

    QVERIFY(!w->close());

    // Exactly one question shows that the re-created window still counts as shown.
    QCOMPARE(shownOfKind(fixture.notifier, RecordingNotifier::Question).size(), 1);
}

// Each row gives how the settings window was left, whether a later start can find it by title, and
// whether it is shown after restoreOrRaise.
void TestVisibility::secondStartBringsTheWindowBack_data()
{
    // clang-format off
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<QString>("state"); // how the settings window was left
    QTest::addColumn<bool>("findable");
    QTest::addColumn<bool>("shownAfter");

    QTest::newRow("shown") << true << "shown" << false << true;
    // A window minimized into the tray has no title to find, so no later start reaches it; its
    // icon's menu leads back.
    QTest::newRow("minimized into the tray: its icon leads back") << true << "minimized" << false << false;
    QTest::newRow("started into the tray") << true << "started in tray" << true << true;
    // A hidden window is found, but with a tray restoreOrRaise leaves it hidden.
    QTest::newRow("hidden, its icon leads back") << true << "hidden" << true << false;
    // Without a tray every state is found and then shown un-minimized.
    QTest::newRow("no tray: minimized") << false << "minimized" << true << true;
    QTest::newRow("no tray: started minimized") << false << "started in tray" << true << true;
    QTest::newRow("no tray: hidden") << false << "hidden" << true << true;
    // clang-format on
}

void TestVisibility::secondStartBringsTheWindowBack()
{
    QFETCH(bool, trayAvailable);
    QFETCH(QString, state);
    QFETCH(bool, findable);
    QFETCH(bool, shownAfter);

    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nICON_Flg=1\nFldChkBx7=1\n");
    auto w = fixture.create();
    w->setTrayAvailability([trayAvailable] { return trayAvailable; });
    // showAtStart is told whether a tray exists, so without one the start becomes an ordinary
    // minimize.
    w->showAtStart(trayAvailable);
    // The start's minimize settles before the user acts.
    QCoreApplication::processEvents();
    // NormalFrmExecute toggles: once shows the window, a second call (the "hidden" row) hides it
    // again; "started in tray" skips both.
    if (state != QLatin1String("started in tray"))
        w->NormalFrmExecute();
    if (state == QLatin1String("minimized"))
        w->showMinimized();
    if (state == QLatin1String("hidden"))
        w->NormalFrmExecute();
    QCoreApplication::processEvents();
    // Findable means a non-empty application title.
    QCOMPARE(!w->applicationWindowTitle().isEmpty(), findable);

    // A later start raises only a window it finds.
    if (findable)
        w->restoreOrRaise();

    QCOMPARE(w->isVisible(), shownAfter);
    QCOMPARE(checked(*w, "NormalFrm"), shownAfter);
    if (shownAfter)
        QVERIFY(!w->isMinimized());
}

// With neither tray nor panel the hidden settings window is the only way
// back: it stays as a minimized window.
void TestVisibility::hidingNeverLeavesNoWindow_data()
{
    // clang-format off
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("visibleAfter");

    QTest::newRow("no tray, no panel: minimized") << false << false << true;
    QTest::newRow("no tray, panel open: hidden") << false << true << false;
    QTest::newRow("tray, no panel: hidden") << true << false << false;
    // clang-format on
}

void TestVisibility::hidingNeverLeavesNoWindow()
{
    QFETCH(bool, trayAvailable);
    QFETCH(bool, panelOpen);
    QFETCH(bool, visibleAfter);

    MainWindowFixture fixture;
    auto w = shownWindow(fixture, trayAvailable, panelOpen);
    // QPointer becomes null once the old panel is deleted, which marks the point when hiding has
    // settled.
    QPointer<QWidget> panelBefore = FPnlFrm;

    // MenuItem1 hides the shown settings window.
    control<QAction>(*w, "MenuItem1")->trigger();

    // The hiding rebuilds or closes the panel; once the old one is gone the
    // window is where it stays.
    QTRY_VERIFY(!panelBefore);
    // Retried because the panel is rebuilt or closed through the event loop.
    QTRY_COMPARE(w->isVisible(), visibleAfter);
    QCOMPARE(FPnlFrm != nullptr, panelOpen);
    QVERIFY(!checked(*w, "NormalFrm"));
    if (visibleAfter) {
        QVERIFY(w->isMinimized());
        // A window left minimized, not hidden, keeps the findable title so a later start can bring
        // it back.
        QCOMPARE(w->applicationWindowTitle(), SingleInstance::ApplicationTitle);
    }
    if (panelOpen) {
        // Closing the panel later leaves no window either.
        QPointer<QWidget> panel = FPnlFrm;
        // Closing the panel takes away the last way back, so the hidden window must come back as a
        // minimized one.
        FPnlFrm->close();
        QTRY_VERIFY(!panel);
        QTRY_VERIFY(w->isVisible() && w->isMinimized());
    }
}

// Each row names a tray-menu entry, its caption, the window action it runs, and the check state
// after one trigger.
void TestVisibility::trayMenuRunsTheActions_data()
{
    // clang-format off
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<bool>("checkedAfter");

    // The panel is open, so its sizeable and transparent-mode actions are
    // enabled; the defaults are stay-on-top on, the other modes off.
    QTest::newRow("stay on top") << "N3" << "常に手前に表示(&T)" << "StayONTop" << false;
    QTest::newRow("sizeable") << "WindowW1" << "Dropパネル 移動/サイズ変更 (&W)" << "FrmSizeable" << true;
    QTest::newRow("panel") << "DropBox1" << "Dropパネル 表示 (&D)" << "FDropWShow" << false;
    // The settings window starts hidden, so one trigger shows it and checks the entry.
    QTest::newRow("settings window") << "MenuItem1" << "設定画面 表示 (&S)" << "NormalFrm" << true;
    QTest::newRow("transparent mode") << "P1" << "透過表示モード(&P)" << "FrmTPMode" << true;
    QTest::newRow("backup mode") << "B1" << "バックアップモード(&B)" << "BkupMode" << true;
    // Exit is expected to end unchecked after its action runs.
    QTest::newRow("exit") << "MenuItem7" << "終了 (&X)" << "PrgExit" << false;
    // clang-format on
}

void TestVisibility::trayMenuRunsTheActions()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, runs);
    QFETCH(bool, checkedAfter);

    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nFldChkBx7=1\n");
    auto w = fixture.create();
    w->FDropWShowExecute();
    QVERIFY(FPnlFrm);
    auto *entry =
        w->findChild<QMenu *>(QStringLiteral("PopupActionBar3"))->findChild<QAction *>(item);
    QVERIFY(entry);
    QCOMPARE(entry->text(), caption);
    // The spy is on the window's own action named in "runs", proving the tray entry runs it rather
    // than a copy.
    QSignalSpy ran(control<QAction>(*w, runs.toLatin1().constData()), &QAction::triggered);

    entry->trigger();

    QCOMPARE(ran.size(), 1);
    QCOMPARE(entry->isChecked(), checkedAfter);
    // The tray entry and the window's action must end in the same check state.
    QCOMPARE(control<QAction>(*w, runs.toLatin1().constData())->isChecked(), checkedAfter);
}

void TestVisibility::trayMenuIsTheWindowsContextMenu()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    auto *menu = w->findChild<QMenu *>(QStringLiteral("PopupActionBar3"));
    QVERIFY(menu);
    QStringList order;
    // A separator is written with a trailing "-", so the expected list shows both the order and
    // where the separators are.
    for (const QAction *entry : menu->actions())
        order << entry->objectName() + (entry->isSeparator() ? QStringLiteral("-") : QString());
    QCOMPARE(order,
             QStringList({"N3", "WindowW1", "N2-", "DropBox1", "MenuItem1", "MenuItem2-", "P1",
                          "B1", "MenuItem7"}));
    // The tray icon uses this very menu object, so its entries and states are the window's.
    QCOMPARE(w->trayIcon()->contextMenu(), menu);
    QCOMPARE(w->trayIcon()->toolTip(), QStringLiteral("ファイル名/ヴェルモラ"));

    w->show();
    // A custom policy means the window raises the menu through the signal below, not through a
    // context-menu event.
    QCOMPARE(w->contextMenuPolicy(), Qt::CustomContextMenu);
    emit w->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(menu->isVisible());
    // Hidden so the menu does not stay open past the test.
    menu->hide();
}

QTEST_MAIN(TestVisibility)
#include "tst_visibility.moc"
