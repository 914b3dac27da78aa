// Start-up: the rules that decide between drop panel, notification area and
// settings window, the states the program block leaves, what a later start
// finds, and the settings window's show and hide handlers.
#include "tst_qorvfmainfixture.h"

#include "OddSettingsFiles.h"

#include "droppanel/FPnl.h"
#include "main/FullColorGroup.h"
#include "main/StartRules.h"
#include "settings/SharedState.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QStyle>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

// A Qt Test case for start-up: each slot that has a _data twin runs once for every row that twin
// adds, and QFETCH or QTEST reads that row's columns by name.
class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void areaMask_data();
    void areaMask();
    void startChoice_data();
    void startChoice();
    void screenScaling_data();
    void screenScaling();
    void startStates_data();
    void startStates();
    void settingsWindowActionDecidesFindability();
    void hidingUnchecksTheAction();
    void showingTakesTheMultiplier();
    void firstShowingPlacement_data();
    void firstShowingPlacement();
    void languageOverride_data();
    void languageOverride();
    void styleApplied();
    void filesNotReadAreSaidAndKept_data();
    void filesNotReadAreSaidAndKept();
    void pageHintsFollowTheLanguage();
};

// Slot box k (1 to 5) sets bit k-1, area 8 sets bit 8 and area 9 sets bit 9, so bits 5 to 7 stay
// clear in every row. For example "01001" is slots 2 and 5, giving 2 | 16 = 18, and "all" is 31 |
// 256 | 512 = 799.
void TestStartUp::areaMask_data()
{
    // clang-format off
    QTest::addColumn<QString>("slotBoxes");
    QTest::addColumn<bool>("area8");
    QTest::addColumn<bool>("area9");
    QTest::addColumn<int>("mask");

    QTest::newRow("none") << "00000" << false << false << 0;
    QTest::newRow("slot 1") << "10000" << false << false << 1;
    QTest::newRow("slots 2 and 5") << "01001" << false << false << (2 | 16);
    QTest::newRow("area 8") << "00000" << true << false << 256;
    QTest::newRow("area 9") << "00000" << false << true << 512;
    QTest::newRow("all") << "11111" << true << true << (31 | 256 | 512);
    // clang-format on
}

void TestStartUp::areaMask()
{
    QFETCH(QString, slotBoxes);
    QFETCH(bool, area8);
    QFETCH(bool, area9);
    QFETCH(int, mask);
    bool boxes[5];
    // Each row's string holds exactly five characters, read left to right into boxes[0] to
    // boxes[4]; any character but '1' leaves that box off.
    for (int i = 0; i < 5; ++i)
        boxes[i] = slotBoxes[i] == QLatin1Char('1');
    // Cast to int because the mask column is an int, and QCOMPARE needs both sides to have one
    // type.
    QCOMPARE(int(StartRules::enabledAreaMask(boxes, area8, area9)), mask);
}

// Across these rows the panel opens when it is asked and the mask is not zero, tray or not. A zero
// mask with the tray asked shows the settings window. Every other row gets Nothing, so areas
// without the panel asked do nothing even with the tray.
void TestStartUp::startChoice_data()
{
    // clang-format off
    QTest::addColumn<bool>("dbox");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("choice");

    // The choices are kept as ints because the column is an int; startChoice casts the result the
    // same way.
    const int panel = int(StartRules::Choice::OpenDropPanel);
    const int settings = int(StartRules::Choice::ShowSettingsWindow);
    const int nothing = int(StartRules::Choice::Nothing);
    QTest::newRow("panel with an area") << true << false << 2 << panel;
    QTest::newRow("panel in the tray with an area") << true << true << 512 << panel;
    QTest::newRow("panel but no area, tray") << true << true << 0 << settings;
    QTest::newRow("no area, tray") << false << true << 0 << settings;
    QTest::newRow("no area, no tray") << true << false << 0 << nothing;
    QTest::newRow("areas, no panel, tray") << false << true << 1 << nothing;
    QTest::newRow("areas, nothing asked") << false << false << 1 << nothing;
    // clang-format on
}

void TestStartUp::startChoice()
{
    QFETCH(bool, dbox);
    QFETCH(bool, icon);
    QFETCH(int, mask);
    QFETCH(int, choice);
    // The mask goes in as a quint16; every row's mask, 512 at most here, fits in it.
    QCOMPARE(int(StartRules::choice(dbox, icon, quint16(mask))), choice);
}

// The rows sit on both sides of one step. At 96 and 120 dots per inch the toolbar image is 16
// pixels and the colour square 18; at 121 and 144 they are 24 and 32. So 120 is the last value
// that gets the small sizes.
void TestStartUp::screenScaling_data()
{
    // clang-format off
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("square");

    QTest::newRow("96") << 96 << 16 << 18;
    QTest::newRow("120") << 120 << 16 << 18;
    QTest::newRow("121") << 121 << 24 << 32;
    QTest::newRow("144") << 144 << 24 << 32;
    // clang-format on
}

void TestStartUp::screenScaling()
{
    QFETCH(int, dpi);
    QFETCH(int, image);
    QFETCH(int, square);
    const StartRules::Scaling scaling = StartRules::scaling(dpi);
    QCOMPARE(scaling.toolBarImage, image);
    QCOMPARE(scaling.colorSquare, square);
}

// Each row gives the settings file and whether a notification area exists. It then gives the
// expected visibility, minimized state, NormalFrm check and application window title, and whether
// the drop panel is open after creation.
void TestStartUp::startStates_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("normalFrm");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("panelOpen");

    // Switches slot 2 on; together with DBox_Flg it gives the non-zero mask that, as in the
    // startChoice rows, opens the panel.
    const QByteArray slot2 = "FldChkBx2=1\nQorCmbBx2=0\n";
    QTest::newRow("shown, panel asked with slot 2")
        << QByteArray("[Condition]\nDBox_Flg=1\n" + slot2) << true << true << false << true << "Velmora" << true;
    // An empty file leaves every flag at its default: the window is shown, carries the title and
    // opens no panel.
    QTest::newRow("shown, nothing switched on") << QByteArray() << true << true << false << true << "Velmora" << false;
    // With the tray asked and an area on, the window stays hidden and minimized with the action
    // unchecked; the panel opens because DBox_Flg is set as well.
    QTest::newRow("tray with an area: kept hidden")
        << QByteArray("[Condition]\nICON_Flg=1\nDBox_Flg=1\n" + slot2) << true << false << true << false << "Velmora"
        << true;
    // No DBox_Flg here, so no panel opens even though an area is on.
    QTest::newRow("tray with area 8 only: kept hidden")
        << QByteArray("[Condition]\nICON_Flg=1\nFldChkBx7=1\n") << true << false << true << false << "Velmora" << false;
    // Only the property area: the settings window is shown during the
    // creation and then minimized with its own taskbar button; the start's
    // minimize is not the user's minimize into the notification area. The
    // settings window has its own taskbar entry, so the title is not carried
    // and a later start just ends; the icon's menu brings the window back.
    QTest::newRow("tray with the property area only")
        << QByteArray("[Condition]\nICON_Flg=1\nDBox_Flg=1\nFldChkBx8=1\n") << true << true << true << false
        << "" << false;
    // With no tray to come back from, the window must stay reachable.
    QTest::newRow("tray asked but none available")
        << QByteArray("[Condition]\nICON_Flg=1\nFldChkBx7=1\n") << false << true << true << false << "Velmora" << false;
    // clang-format on
}

// Order matters here. The panel can open inside create(), so it is checked before showAtStart. The
// tray probe is set before showAtStart so that the row's value, not the desktop's, decides.
void TestStartUp::startStates()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, visible);
    QFETCH(bool, minimized);
    QFETCH(bool, normalFrm);
    QFETCH(QString, title);
    QFETCH(bool, panelOpen);
    MainWindowFixture fixture;
    // Two entries: the drop panel opened on the way has no notice to show.
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")),
                      "yyyymmdd\r\nyymmdd\r\n");
    // Written after the name file and before create(), which reads both.
    fixture.writeIni(ini);
    auto w = fixture.create();
    QCOMPARE(FPnlFrm != nullptr, panelOpen);
    w->setTrayAvailability([trayAvailable] { return trayAvailable; });
    w->showAtStart(trayAvailable);
    // Handles events posted during showAtStart, so the visibility and minimized state read below
    // are the final ones.
    QCoreApplication::processEvents();

    QCOMPARE(w->isVisible(), visible);
    QCOMPARE(w->isMinimized(), minimized);
    QCOMPARE(checked(*w, "NormalFrm"), normalFrm);
    QCOMPARE(w->applicationWindowTitle(), title);
    // Starting never marks the settings as changed in any of these rows.
    QVERIFY(!w->ModeChgFlg);
    // None of these rows produces a notice, including the ones where the panel opens.
    QVERIFY(fixture.notifier.shown.isEmpty());
}

// Starts hidden in the tray with area 8 and the application title set. Showing the window through
// NormalFrm drops the title, and hiding it through the menu puts the title back.
void TestStartUp::settingsWindowActionDecidesFindability()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nICON_Flg=1\nFldChkBx7=1\n");
    auto w = fixture.create();
    w->showAtStart(true);
    QCOMPARE(w->applicationWindowTitle(), SingleInstance::ApplicationTitle);

    // The action shows the window restored rather than minimized.
    control<QAction>(*w, "NormalFrm")->trigger();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isMinimized());
    QVERIFY(checked(*w, "NormalFrm"));
    QCOMPARE(w->applicationWindowTitle(), QString());

    // The menu's action hides the window again and leaves both actions unchecked.
    control<QAction>(*w, "MenuNormalFrm")->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(!checked(*w, "NormalFrm"));
    QVERIFY(!checked(*w, "MenuNormalFrm"));
    QCOMPARE(w->applicationWindowTitle(), SingleInstance::ApplicationTitle);
}

// A plain hide, not made through the action, also unchecks NormalFrm and does not count as a
// settings change.
void TestStartUp::hidingUnchecksTheAction()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    w->showAtStart(true);
    QVERIFY(checked(*w, "NormalFrm"));
    w->hide();
    QVERIFY(!checked(*w, "NormalFrm"));
    QVERIFY(!w->ModeChgFlg);
}

void TestStartUp::showingTakesTheMultiplier()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nMAGNIFICATION=30\n");
    auto w = fixture.create();
    // Typed into the combo box before the first showing. showAtStart puts the stored MAGNIFICATION
    // of 30 back, so an unsaved edit does not survive into the shown window.
    control<QComboBox>(*w, "ComboBox1")->setEditText(QStringLiteral("7"));
    w->showAtStart(true);
    QCOMPARE(control<QComboBox>(*w, "ComboBox1")->currentText(), QStringLiteral("30"));
    QCOMPARE(w->sMag(), 30);
}

// Each row gives text appended to the first settings file and the left edge the file is rewritten
// with (0 means no rewrite). It also gives the expected geometry after the first showing, as "x,y
// wxh".
void TestStartUp::firstShowingPlacement_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("storedLeft");
    QTest::addColumn<QString>("geometry");

    // The window starts at 100,100 300 wide and 600 high, a stored size that
    // does not grow to the pages (the reading pass); the settings
    // file is then changed as another writer would, and the first showing
    // reads it again.
    QTest::newRow("missing keys leave the place") << QByteArray("[Window]\nLeft=0\n") << 0 << "100,100 340x600";
    // The rewritten file gives left 200, top 50 and width 420; with no Height key the height stays
    // 600.
    QTest::newRow("stored place applied") << QByteArray() << 200 << "200,50 420x600";
    // A left edge far to the left of the desktop is brought to 0.
    QTest::newRow("left of the desktop") << QByteArray() << -3000 << "0,50 420x600";
    // The whole frame stays on the screen: 2 pixels of border at each side here.
    QTest::newRow("beyond the right edge") << QByteArray() << 700 << "376,50 420x600";
    // In the row above, 376 + 420 + 2 + 2 = 800 puts the frame's right side at the edge it is kept
    // within. With BoxPos_Flg set, the stored left of 700 is used as it is.
    QTest::newRow("beyond the right edge, position fixed") << QByteArray("[Condition]\nBoxPos_Flg=1\n") << 700
                                                           << "700,50 420x600";
    // A rewritten left equal to the current 100 counts as no new place: the rewritten top and
    // width are not applied, and the geometry stays as in the first row.
    QTest::newRow("same left: width and top not applied") << QByteArray() << 100 << "100,100 340x600";
    // clang-format on
}

// The window is created from the first file, and the file may then be rewritten. The first
// NormalFrmExecute reads the file again and places the window from it.
void TestStartUp::firstShowingPlacement()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, storedLeft);
    QFETCH(QString, geometry);
    MainWindowFixture fixture;
    fixture.writeIni("[Window]\nLeft=100\nTop=100\nWidth=300\nHeight=600\n" + ini);
    auto w = fixture.create();
    // A storedLeft of 0 is the sign to leave the first file in place.
    if (storedLeft != 0)
        fixture.writeIni(
            QStringLiteral("[Window]\nLeft=%1\nTop=50\nWidth=420\n").arg(storedLeft).toUtf8()
            + ini);

    w->NormalFrmExecute();
    QCOMPARE(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()),
             geometry);

    // Later showings never read the file again.
    w->NormalFrmExecute();
    // After later showings the window is moved by hand. The next showing keeps 10,10 although the
    // file still holds the stored place, so only the first showing reads it.
    w->move(10, 10);
    w->NormalFrmExecute();
    QCOMPARE(w->pos(), QPoint(10, 10));
}

// Only an override of exactly "ENU" or "JPN" replaces the stored Lang: ENU gives 1 and JPN gives
// 0. "enu" is not taken, so Lang 0 stays. With no override, Lang 2 stays 2.
void TestStartUp::languageOverride_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("override");
    QTest::addColumn<int>("langNum");

    QTest::newRow("ENU over Lang 0") << QByteArray("[Condition]\nLang=0\n") << "ENU" << 1;
    QTest::newRow("JPN over Lang 1") << QByteArray("[Condition]\nLang=1\n") << "JPN" << 0;
    QTest::newRow("lower case ignored") << QByteArray("[Condition]\nLang=0\n") << "enu" << 0;
    QTest::newRow("no override") << QByteArray("[Condition]\nLang=2\n") << "" << 2;
    // clang-format on
}

void TestStartUp::languageOverride()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, override);
    QFETCH(int, langNum);
    MainWindowFixture fixture;
    fixture.writeIni(ini);
    // An empty override column means no override is set.
    if (!override.isEmpty())
        fixture.setLanguageOverride(override);
    auto w = fixture.create();
    // The language number must agree between the window and the shared state, which also records
    // the settings file's path.
    QCOMPARE(w->langNum(), langNum);
    QCOMPARE(sharedState().LangNum, langNum);
    QCOMPARE(sharedState().IniFilePath, fixture.iniPath());
    // Only language 0 gets the Japanese caption; languages 1 and 2 both get the English one.
    QCOMPARE(control<QPushButton>(*w, "Button6")->text(),
             langNum == 0 ? QStringLiteral("カレンダー オフ") : QStringLiteral("Calendar OFF"));
}

// Theme 2 gives a dark palette, with window colour 0x20,0x20,0x20, and a style sheet. The
// full-colour group keeps its grey window colour of 128,128,128, and the number is stored in the
// shared state.
void TestStartUp::styleApplied()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nTheme=2\n");
    auto w = fixture.create();
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    QVERIFY(!qApp->styleSheet().isEmpty());
    QCOMPARE(control<>(*w, "JvFullColorGroup1")->palette().color(QPalette::Window),
             QColor(128, 128, 128));
    QCOMPARE(sharedState().StyleNum, 2);

    // Style 0 returns to the platform's own look.
    fixture.writeIni("[Condition]\nTheme=0\n");
    // The style is applied when the window is created, so the rewritten Theme 0 only takes effect
    // through a new window.
    w.reset();
    w = fixture.create();
    QVERIFY(qApp->styleSheet().isEmpty());
    QVERIFY(QApplication::palette().color(QPalette::Window) != QColor(0x20, 0x20, 0x20));
    // Under style 0, Label16's text is blue (0,0,255), and switching styles shows no notice.
    QCOMPARE(control<>(*w, "Label16")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(fixture.notifier.shown.isEmpty());
}

void TestStartUp::pageHintsFollowTheLanguage()
{
    // Each language gets a fresh fixture and window. Under Lang 1 the check box and the combo box
    // show their hints and under Lang 0 they do not, while BitBtn1 and RadioGroup2 show theirs in
    // both.
    for (const QByteArray &lang : {QByteArray("0"), QByteArray("1")}) {
        MainWindowFixture fixture;
        fixture.writeIni("[Condition]\nLang=" + lang + "\n");
        auto w = fixture.create();
        const auto tooltipShown = [&w](const char *name) {
            return w->showsHint(control<>(*w, name));
        };
        const bool english = lang == "1";
        QCOMPARE(tooltipShown("JvCheckBox2"), english);
        QCOMPARE(tooltipShown("ComboBox1"), english);
        QVERIFY(tooltipShown("BitBtn1"));
        QVERIFY(tooltipShown("RadioGroup2"));
    }
}

// Each row places a file that is not read under one settings name, in one of several ways. It
// gives the expected notice, with %1 standing for the file's path; the English override switches
// the whole notice to English.
void TestStartUp::filesNotReadAreSaidAndKept_data()
{
    // clang-format off
    QTest::addColumn<QString>("name"); // in the settings folder
    QTest::addColumn<NotReadFile>("stand");
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("notice"); // %1: the file's path

    // The shared Japanese lead, ending with the path line; each row appends its own reason.
    const QString japanese = QStringLiteral("次のファイルは読み込みませんでした。既定の設定で動作し、ファイルは変更せずにそのまま残します。\r\n\r\n%1\r\n");
    QTest::newRow("settings file: a FIFO") << "Vantiro.ini" << NotReadFile::Fifo << ""
        << japanese + QStringLiteral("（通常のファイルではありません）");
    QTest::newRow("settings file: a link to /dev/zero") << "Vantiro.ini" << NotReadFile::LinkToDevZero << ""
        << japanese + QStringLiteral("（通常のファイルではありません）");
    QTest::newRow("settings file: a folder") << "Vantiro.ini" << NotReadFile::Folder << ""
        << japanese + QStringLiteral("（通常のファイルではありません）");
    QTest::newRow("settings file: too large") << "Vantiro.ini" << NotReadFile::TooLarge << ""
        << japanese + QStringLiteral("（1048576 バイトを超えています）");
    QTest::newRow("settings file, English") << "Vantiro.ini" << NotReadFile::TooLarge << "ENU"
        << QStringLiteral("This file was not read. The program works on its defaults and leaves the file as it is."
                          "\r\n\r\n%1\r\n(it is larger than 1048576 bytes)");
    QTest::newRow("footer list: too large") << "$uQorv_Name.Txt" << NotReadFile::TooLarge << ""
        << japanese + QStringLiteral("（1048576 バイトを超えています）");
    QTest::newRow("texts to add: a FIFO") << "$uFtrBk_Name.Txt" << NotReadFile::Fifo << ""
        << japanese + QStringLiteral("（通常のファイルではありません）");
    // clang-format on
}

// A file at a settings name that is not read is said once at start, in the
// window's language; the program works on, and its exit ends the program
// and leaves the file as it stands.
void TestStartUp::filesNotReadAreSaidAndKept()
{
    QFETCH(QString, name);
    QFETCH(NotReadFile, stand);
    QFETCH(QString, override);
    QFETCH(QString, notice);
    MainWindowFixture fixture;
    const QString path = fixture.inSettings(name);
    // Fails the row when the file cannot be placed as asked.
    QVERIFY(placeNotReadFile(stand, path, "yyyymmdd\r\n"));
    if (!override.isEmpty())
        fixture.setLanguageOverride(override);
    // Taken before create(), so the comparison at the end covers everything the program does at
    // the path.
    const QString before = whatStandsAt(path);

    auto w = fixture.create();
    // Exactly one notice, of the Notice kind, with the row's path filled in.
    QCOMPARE(fixture.notifier.texts(), QStringList{notice.arg(path)});
    QCOMPARE(fixture.notifier.shown.first().kind, RecordingNotifier::Notice);

    // Cleared so that anything close() says would show up.
    fixture.notifier.shown.clear();
    // close() must be accepted, say nothing more, and leave the file as it stood.
    QVERIFY(w->close());
    QVERIFY(fixture.notifier.shown.isEmpty());
    QCOMPARE(whatStandsAt(path), before);
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
