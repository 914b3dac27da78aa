// The settings window's control of the drop panel: opening and closing it
// from the window's actions and buttons, its style, transparency, colours and
// font, and a file drop that reaches the renaming operations.
#include "tst_userstep.h"

#include "FaultyFileSystem.h"
#include "RecordingProcessControl.h"

#include "droppanel/FPnl.h"
#include "main/FullColorGroup.h"
#include "main/PanelDialogs.h"
#include "platform/SlicedEventPump.h"
#include "platform/gui/SessionEnd.h"
#include "settings/ProfileFile.h"

#include <QDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <optional>

namespace {

// Answers the font and colour dialogs from a script.
class ScriptedPanelDialogs : public PanelDialogs
{
public:
    // Takes the place of the font dialog. It records the font the window offered, calls apply with
    // preview first when one is set, as a press of Apply would, and then returns font. An empty
    // font stands for a cancel. The tests read fontAsked afterwards to see what was offered.
    std::optional<PanelFontChoice>
    chooseFont(const PanelFontChoice &initial,
               const std::function<void(const PanelFontChoice &)> &apply) override
    {
        fontAsked = initial;
        if (preview)
            apply(*preview);
        return font;
    }
    // Takes the place of the colour dialog. It records the colour offered and answers with color,
    // where an empty one stands for a cancel; the colours test compares colorAsked with the
    // selected square's stored value.
    std::optional<quint32> chooseColor(quint32 initial) override
    {
        colorAsked = initial;
        return color;
    }

    std::optional<PanelFontChoice> preview; // pressed Apply with this font first
    std::optional<PanelFontChoice> font;    // confirmed; none: cancelled
    std::optional<quint32> color;
    // Stays empty until chooseFont is called; the font test dereferences it, so Button1 must have
    // reached the dialog.
    std::optional<PanelFontChoice> fontAsked;
    std::optional<quint32> colorAsked;
};

// Written as "$uQorv_Name.Txt" in each fixture's settings folder: two lines, each ended by CRLF.
const QByteArray TwoEntries = "yyyymmdd\r\nyymmdd\r\n";

// Looks the area up by object name, so 9 gives "JvPanel9"; it dereferences FPnlFrm, so a panel
// must be open.
QLabel *area(int number)
{
    return FPnlFrm->findChild<QLabel *>(QStringLiteral("JvPanel%1").arg(number));
}

// The area's background, the palette's Window role, which the colours test compares with the
// group's squares.
QColor areaColor(int number)
{
    return area(number)->palette().color(QPalette::Window);
}

// Drags the file onto area 9 of the open panel and drops it there.
void dropOnArea9(const QString &file)
{
    // The centre of area 9 in panel coordinates. For a top-level widget these are also its
    // window's coordinates, so the events below land on that area.
    const QPoint onArea9 = area(9)->mapTo(FPnlFrm, area(9)->rect().center());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The enter event goes first, because Qt hands a drop only to a widget that accepted the drag
    // on entering. Both events are sent synchronously to the panel's QWindow, so data on the stack
    // outlives them, and the window routes them to the widget under the point.
    QDragEnterEvent enter(onArea9, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(FPnlFrm->windowHandle(), &enter);
    QDropEvent drop(onArea9, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(FPnlFrm->windowHandle(), &drop);
}

// Two folders beside each other, "Big" with files whose backup copies take a
// slice of time each, so that a backup copy of it lets events through after
// every file, and "Small" with one file; a settings window over them whose
// panel adds "_bak" on area 9, keeping backup copies, with a copy limit of 10.
struct LongCopy
{
    // bigFiles sets how many one-byte files Big holds. Against the limit of 10, 11 files go over
    // it and 10 stay within it.
    explicit LongCopy(int bigFiles)
    {
        fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
        fixture.writeIni("[Condition]\nFldChkBx7=1\nFldChkBx9=1\nFTCmbBx2=_bak\n"
                         "BkupMode_Flg=1\nMAGNIFICATION=1\n");
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("Big")));
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("Small")));
        for (int n = 1; n <= bigFiles; ++n)
            fixture.writeFile(path(QStringLiteral("Big/f%1").arg(n)), "x");
        fixture.writeFile(path(QStringLiteral("Small/g")), "y");
        // The clock is the fixture's, the one the window gets below, so the time the pump reads
        // moves only by these steps and not with real time.
        fs.eachCall = [this](FaultyFileSystem::Call call) {
            if (call == FaultyFileSystem::CopyFile)
                fixture.clock.ticks += SlicedEventPump::SliceMs;
        };
        // Built once the settings and folders are in place. The window gets the fixture's clock
        // and fs, so its copies go through the hook above.
        window = std::make_unique<TFrmQorvMain>(
            TFrmQorvMain::Setup{fixture.executablePath(), fixture.languageStore(),
                                &fixture.notifier, &fixture.clock, &fs, &fixture.registry});
        // Each time events go through: whether the backup copies of both
        // folders stand at once (one ran inside the other), and the user's
        // steps, once, at the first time while the copy of Big is under way.
        whileBigIsCopied.setInterval(0);
        // An interval of 0 makes this fire at every turn of the event loop, so it runs each time
        // the copy lets events through.
        QObject::connect(&whileBigIsCopied, &QTimer::timeout, [this] {
            const bool big = QFileInfo::exists(path(QStringLiteral("Big_bak")));
            const bool small = QFileInfo::exists(path(QStringLiteral("Small_bak")));
            // The flag only ever becomes true: once both backup folders have been seen together it
            // stays set, even after one of them is removed.
            bothCopiesAtOnce = bothCopiesAtOnce || (big && small);
            if (big && userSteps) {
                // std::exchange empties userSteps before calling it. The steps wait for windows
                // and so run events, during which this timer fires again; an empty userSteps keeps
                // them from starting a second time.
                const std::function<void()> steps = std::exchange(userSteps, nullptr);
                steps();
            }
        });
        whileBigIsCopied.start();
    }

    // A path inside the temporary folder; for example, path("Big_bak") is where the backup copy of
    // Big appears.
    QString path(const QString &name) const { return files.filePath(name); }
    // Counts plain files only, leaving subfolders out. It checks that Big still holds all its
    // files and how many reached Big_bak.
    int filesIn(const QString &folder) const
    {
        return int(QDir(path(folder)).entryList(QDir::Files).size());
    }

    // Members are destroyed in reverse order. The timer goes first, then the window, and only
    // after that fs, files and the fixture the window was given.
    MainWindowFixture fixture;
    QTemporaryDir files;
    FaultyFileSystem fs;
    std::unique_ptr<TFrmQorvMain> window;
    QTimer whileBigIsCopied;
    std::function<void()> userSteps;
    bool bothCopiesAtOnce = false;
};

// Lowercase hex without a prefix, separated by spaces: {10, 11, 12, 13} gives "a b c d", the form
// the colours rows expect.
QString hex(const QList<quint32> &values)
{
    QStringList out;
    for (quint32 v : values)
        out << QString::number(v, 16);
    return out.join(QLatin1Char(' '));
}

// A step of a user: an action triggered, a button clicked or the slider set
// ("TrackBar1=40").
void run(TFrmQorvMain &w, const QString &step)
{
    // A slider step carries its value after "=", so "TrackBar1=40" sets 40. It is tested first
    // because such a string names no control.
    if (step.startsWith(QLatin1String("TrackBar1="))) {
        control<QSlider>(w, "TrackBar1")->setValue(step.section(QLatin1Char('='), 1).toInt());
        return;
    }
    // Otherwise the step is an object name. An action of that name is triggered, and only when no
    // action is found is the name taken as a button and clicked.
    const QByteArray name = step.toLatin1();
    if (auto *action = control<QAction>(w, name.constData())) {
        action->trigger();
        return;
    }
    control<QAbstractButton>(w, name.constData())->click();
}

// One "1" or "0" per value, in order: {true, false, true} gives "101". A row's expectation thus
// reads as a row of switches.
QString flags(std::initializer_list<bool> values)
{
    QString out;
    for (bool v : values)
        out += v ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// Reads the key from the settings file as it now stands on disk, with "-" passed as the default.
QString ini(const MainWindowFixture &fixture, const char *section, const char *key)
{
    return ProfileFile(fixture.iniPath())
        .ReadString(QLatin1String(section), QLatin1String(key), QStringLiteral("-"));
}

// One observable effect of a handler, as text.
QString probe(const MainWindowFixture &fixture, const TFrmQorvMain &w, const QString &what)
{
    // Each probe puts the panel's side first and writes "-" for it when no panel is open, so one
    // expected string covers both cases. The window's side and the stored value are read either
    // way.
    const bool open = FPnlFrm != nullptr;
    // Opacity is given on the 0 to 255 scale, so a windowOpacity of about 0.843 rounds to 215. It
    // sits next to TrnsLevel and the changed mark ModeChgFlg.
    if (what == QLatin1String("level"))
        return QStringLiteral("opacity %1 level %2 marked %3")
            .arg(open ? QString::number(qRound(FPnlFrm->windowOpacity() * 255))
                      : QStringLiteral("-"))
            .arg(TrnsLevel)
            .arg(w.ModeChgFlg);
    if (what == QLatin1String("onTop"))
        return QStringLiteral("panel %1 window %2 stored %3")
            .arg(open ? flags({FPnlFrm->windowFlags().testFlag(Qt::WindowStaysOnTopHint)})
                      : QStringLiteral("-"))
            .arg(flags({w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)}))
            .arg(ini(fixture, "Window", "FormStyle"));
    // Sizeable is read as the absence of FramelessWindowHint, so "panel 1" means the panel has a
    // border.
    if (what == QLatin1String("sizeable"))
        return QStringLiteral("panel %1 mark %2 stored %3")
            .arg(open ? flags({!FPnlFrm->windowFlags().testFlag(Qt::FramelessWindowHint)})
                      : QStringLiteral("-"))
            .arg(flags({checked(w, "FrmSizeable")}))
            .arg(ini(fixture, "Window", "FormSizeable"));
    // On the panel, transparent mode is seen as area 9's raised frame and its opacity. These sit
    // next to the action's check mark and the stored FormTPMode.
    if (what == QLatin1String("transparent"))
        return QStringLiteral("raised %1 opacity %2 mark %3 stored %4")
            .arg(open ? flags({area(9)->frameShadow() == QFrame::Raised}) : QStringLiteral("-"))
            .arg(open ? QString::number(qRound(FPnlFrm->windowOpacity() * 255))
                      : QStringLiteral("-"))
            .arg(flags({checked(w, "FrmTPMode")}))
            .arg(ini(fixture, "Window", "FormTPMode"));
    // The panel's title comes first. The two box flags are JvCheckBox1 then JvCheckBox3, followed
    // by the stored BkupMode_Flg and the changed mark.
    if (what == QLatin1String("backup"))
        return QStringLiteral("[%1] boxes %2 stored %3 marked %4")
            .arg(open ? FPnlFrm->windowTitle() : QStringLiteral("-"))
            .arg(flags({checked(w, "JvCheckBox1"), checked(w, "JvCheckBox3")}))
            .arg(ini(fixture, "Condition", "BkupMode_Flg"))
            .arg(w.ModeChgFlg);
    // A misspelt probe name fails the comparison with this text rather than passing.
    return QStringLiteral("unknown probe");
}

} // namespace

// QTest runs the slots in declaration order, and each _data slot supplies the rows of the test
// slot of the same name.
class TestPanelControl : public QObject
{
    Q_OBJECT

private slots:
    void actionStates_data();
    void actionStates();
    void openingPlace_data();
    void openingPlace();
    void panelAtStartTakesTheWindowStyle_data();
    void panelAtStartTakesTheWindowStyle();
    void handlers_data();
    void handlers();
    void colours_data();
    void colours();
    void font_data();
    void font();
    void areasFollowTheirBoxes();
    void displayChangeKeepsThePanelOnAScreen();
    void failedPlacementWriteStillCloses();
    void droppedFileIsRenamed();
    void dropOnAReopenedPanelWaitsForTheRunningCopy_data();
    void dropOnAReopenedPanelWaitsForTheRunningCopy();
    void dropWaitingWhenTheProgramEndsNeverStarts_data();
    void dropWaitingWhenTheProgramEndsNeverStarts();
    void borderlessPanelFitsItsAreas_data();
    void borderlessPanelFitsItsAreas();
    void sizeablePanelStaysPutAcrossReopening();
    void borderlessPanelIsKeptOnScreenByItsShownHeight_data();
    void borderlessPanelIsKeptOnScreenByItsShownHeight();
    void titleSaysWhatTheNextDropDoes_data();
    void titleSaysWhatTheNextDropDoes();
    void escapeCancelsTheWholeFontDialog();
};

void TestPanelControl::actionStates_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("open");
    // FDropWShow checked, FrmSizeable enabled, FrmTPMode enabled, settings marked changed
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("notices");

    // Most rows tick only area 9's box. The empty settings of the no-area row leave nothing to
    // show, so that panel closes itself with one notice while both actions stay enabled, which
    // reads "0110".
    const QByteArray area9 = "[Condition]\nFldChkBx9=1\n";
    QTest::newRow("as laid out") << area9 << QStringList{} << false << "0000" << 0;
    QTest::newRow("show action opens") << area9 << QStringList{"FDropWShow"} << true << "1110" << 0;
    QTest::newRow("show action again closes")
        << area9 << QStringList{"FDropWShow", "FDropWShow"} << false << "0000" << 0;
    QTest::newRow("no area: the panel closes itself")
        << QByteArray() << QStringList{"FDropWShow"} << false << "0110" << 1;
    QTest::newRow("panel button opens") << area9 << QStringList{"Button4"} << true << "1110" << 0;
    QTest::newRow("panel button closes what the show action opened")
        << area9 << QStringList{"FDropWShow", "Button4"} << false << "0000" << 0;
    QTest::newRow("area box closes, the two actions stay enabled")
        << area9 << QStringList{"FDropWShow", "FldChkBx1"} << false << "0111" << 0;
    QTest::newRow("area box with no panel") << area9 << QStringList{"FldChkBx1"} << false << "0000" << 0;
    QTest::newRow("settings window shown: the panel is rebuilt")
        << area9 << QStringList{"FDropWShow", "NormalFrm"} << true << "1110" << 0;
    QTest::newRow("settings window shown with no panel: opened and closed again")
        << area9 << QStringList{"NormalFrm"} << false << "0000" << 0;
    // clang-format on
}

void TestPanelControl::actionStates()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, steps);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni(settings);
    auto w = fixture.create();

    for (const QString &step : steps)
        run(*w, step);

    // A panel that exists must also be visible, since an open but hidden panel would pass the
    // first check.
    QTEST(FPnlFrm != nullptr, "open");
    if (FPnlFrm)
        QVERIFY(FPnlFrm->isVisible());
    // The four switches in the order of the column's comment. "1110" is a shown panel with both
    // actions enabled and nothing marked changed.
    QTEST(flags({checked(*w, "FDropWShow"), control<QAction>(*w, "FrmSizeable")->isEnabled(),
                 control<QAction>(*w, "FrmTPMode")->isEnabled(), w->ModeChgFlg}),
          "actions");
    QTEST(int(fixture.notifier.shown.size()), "notices");
}

void TestPanelControl::openingPlace_data()
{
    // clang-format off
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QByteArray>("placement");
    QTest::addColumn<QPoint>("topLeft");

    // Width=150 is stored, so a Left of 5000 is pulled in until the panel's right edge meets the
    // screen's. With right() at 1919 that gives 1920 - 150 = 1770. The panel button ignores the
    // stored place and opens at (100, 100).
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("show action: the stored place") << "FDropWShow" << QByteArray("Left=120\nTop=80\n") << QPoint(120, 80);
    QTest::newRow("show action: beyond the right edge, pulled in")
        << "FDropWShow" << QByteArray("Left=5000\nTop=80\n") << QPoint(screen.right() + 1 - 150, 80);
    QTest::newRow("panel button: the origin, whatever is stored")
        << "Button4" << QByteArray("Left=300\nTop=200\n") << QPoint(100, 100);
    // clang-format on
}

void TestPanelControl::openingPlace()
{
    QFETCH(QString, opener);
    QFETCH(QByteArray, placement);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx9=1\n[WindowFD]\nWidth=150\n" + placement);
    auto w = fixture.create();

    run(*w, opener);

    QVERIFY(FPnlFrm);
    // For a window, pos() is the top-left of its frame on the screen.
    QTEST(FPnlFrm->pos(), "topLeft");
}

void TestPanelControl::panelAtStartTakesTheWindowStyle_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("frameless");

    QTest::newRow("normal, sizeable") << QByteArray("FormStyle=0\nFormSizeable=1\n") << false << false;
    QTest::newRow("on top, no border") << QByteArray("FormStyle=1\nFormSizeable=0\n") << true << true;
    // clang-format on
}

// No step opens the panel here. It is expected to be open, with FDropWShow checked, right after
// the window is created from these settings, and to carry the row's [Window] style.
void TestPanelControl::panelAtStartTakesTheWindowStyle()
{
    QFETCH(QByteArray, window);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nDBox_Flg=1\nFldChkBx1=1\nQorCmbBx1=0\n[Window]\n" + window);
    auto w = fixture.create();

    QVERIFY(FPnlFrm);
    QVERIFY(checked(*w, "FDropWShow"));
    QTEST(FPnlFrm->windowFlags().testFlag(Qt::WindowStaysOnTopHint), "onTop");
    QTEST(FPnlFrm->windowFlags().testFlag(Qt::FramelessWindowHint), "frameless");
}

void TestPanelControl::handlers_data()
{
    // clang-format off
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    // The slider rows start from Trns_Num=25. With a panel, 40 gives opacity 255 - 40 = 215.
    // Without one, neither the level nor the mark changes. Transparent mode on shows 255 - 25 =
    // 230 from the stored level.
    const QByteArray plain = "[Condition]\nFldChkBx9=1\nTrns_Num=25\n";
    QTest::newRow("slider at 40 with a panel") << true << plain << "TrackBar1=40" << "level"
                                               << "opacity 215 level 40 marked 1";
    QTest::newRow("slider with no panel") << false << plain << "TrackBar1=40" << "level"
                                          << "opacity - level 25 marked 0";
    QTest::newRow("stay on top off with a panel")
        << true << plain + "[Window]\nFormStyle=1\n" << "StayONTop" << "onTop" << "panel 0 window 0 stored 0";
    QTest::newRow("stay on top on with no panel")
        << false << plain + "[Window]\nFormStyle=0\n" << "StayONTop" << "onTop" << "panel - window 1 stored 1";
    QTest::newRow("sizeable on with a panel") << true << plain << "FrmSizeable" << "sizeable"
                                              << "panel 1 mark 1 stored 1";
    QTest::newRow("sizeable off with a panel") << true << plain + "[Window]\nFormSizeable=1\n" << "FrmSizeable"
                                               << "sizeable" << "panel 0 mark 0 stored 0";
    QTest::newRow("transparent mode on") << true << plain << "FrmTPMode" << "transparent"
                                         << "raised 1 opacity 230 mark 1 stored 1";
    QTest::newRow("transparent mode off: opaque") << true << plain + "[Window]\nFormTPMode=1\n" << "FrmTPMode"
                                                  << "transparent" << "raised 0 opacity 255 mark 0 stored 0";
    QTest::newRow("backup mode on with a panel") << true << plain << "BkupMode" << "backup"
                                                 << "[ZQ/Dropパネル~BKmode~] boxes 11 stored 1 marked 1";
    QTest::newRow("backup mode off in English")
        << true << plain + "Lang=1\nBkupMode_Flg=1\n" << "BkupMode" << "backup"
        << "[ZQ/Drop Panel ~RNmode~] boxes 00 stored 0 marked 1";
    QTest::newRow("backup mode on with no panel") << false << plain << "BkupMode" << "backup"
                                                  << "[-] boxes 11 stored 1 marked 1";
    // clang-format on
}

void TestPanelControl::handlers()
{
    QFETCH(bool, panelOpen);
    QFETCH(QByteArray, settings);
    QFETCH(QString, step);
    QFETCH(QString, what);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni(settings);
    auto w = fixture.create();
    // Every row opens the panel first, and the no-panel rows close it again, so those rows also
    // run after a panel has existed.
    run(*w, QStringLiteral("FDropWShow"));
    if (!panelOpen)
        run(*w, QStringLiteral("FDropWShow"));
    QCOMPARE(FPnlFrm != nullptr, panelOpen);
    // The sizeable and transparent-mode actions stay enabled after an area box closed the panel.
    control<QAction>(*w, "FrmSizeable")->setEnabled(true);
    control<QAction>(*w, "FrmTPMode")->setEnabled(true);
    // Cleared here so that the marked part of the expectation reflects the step alone, not the
    // opening and closing before it.
    w->ModeChgFlg = false;

    run(*w, step);

    QTEST(probe(fixture, *w, what), "expected");
}

void TestPanelControl::colours_data()
{
    // clang-format off
    QTest::addColumn<int>("square");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<qint64>("answer"); // -1: cancelled
    QTest::addColumn<QString>("colors");
    QTest::addColumn<QString>("buttons"); // change, Left, Right enabled

    const qint64 cancel = -1;
    // Squares count from 0, and the stored colours 10 to 13 show as "a b c d". Button2 changes the
    // selected colour, Button46 and Button47 move it left and right, and Button48 restores the
    // defaults.
    QTest::newRow("square picked") << 1 << QStringList{} << cancel << "a b c d" << "111";
    QTest::newRow("fourth colour changed") << 3 << QStringList{"Button2"} << qint64(0x123456)
                                           << "a b c 123456" << "110";
    QTest::newRow("colour dialog cancelled") << 3 << QStringList{"Button2"} << cancel << "a b c d" << "110";
    // Two moves left take the third colour, c, from index 2 to index 0, shifting a and b one place
    // right: "c a b d".
    QTest::newRow("Left twice from the third") << 2 << QStringList{"Button46", "Button46"} << cancel
                                               << "c a b d" << "111";
    QTest::newRow("Right on the fourth is disabled") << 3 << QStringList{"Button47"} << cancel << "a b c d"
                                                     << "110";
    QTest::newRow("defaults") << 1 << QStringList{"Button48"} << cancel << "4f5dcea 4d8f0c4 4e4e4d6 4f6f0fa"
                              << "000";
    // clang-format on
}

void TestPanelControl::colours()
{
    QFETCH(int, square);
    QFETCH(QStringList, presses);
    QFETCH(qint64, answer);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx1=1\nQorCmbBx1=0\nFldChkBx7=1\nFldChkBx9=1\n"
                     "[FullColor]\nColor1=10\nColor2=11\nColor3=12\nColor4=13\n");
    auto w = fixture.create();
    ScriptedPanelDialogs dialogs;
    if (answer >= 0)
        dialogs.color = quint32(answer);
    w->setPanelDialogs(&dialogs);
    w->show();
    run(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    auto *group = control<FullColorGroup>(*w, "JvFullColorGroup1");
    const int size = group->squareSize();
    // The click point takes a 4-pixel margin before and between squares of squareSize. With a size
    // of 20, square 3 is hit at x = 4 + 3 * 24 + 10 = 86 and y = 14.
    QTest::mouseClick(group, Qt::LeftButton, {},
                      QPoint(4 + square * (size + 4) + size / 2, 4 + size / 2));
    QCOMPARE(group->selectedIndex(), square);
    // Picking a square marks the settings changed. The mark is cleared so that the final check
    // shows the presses themselves left it clear.
    QVERIFY(w->ModeChgFlg);
    w->ModeChgFlg = false;

    for (const QString &press : presses)
        run(*w, press);

    QList<quint32> groupColors;
    QStringList listEntries;
    for (int i = 0; i < group->count(); ++i) {
        groupColors << group->color(i);
        // The list box shows each colour as a signed 32-bit decimal, so the expected entries are
        // built the same way from the group.
        listEntries << QString::number(qint32(group->color(i)));
    }
    QTEST(hex(groupColors), "colors");
    auto *list = control<QListWidget>(*w, "ListBox2");
    QStringList shownEntries;
    for (int i = 0; i < list->count(); ++i)
        shownEntries << list->item(i)->text();
    QCOMPARE(shownEntries, listEntries);
    // The panel's copy of the four colours must follow the group. Areas 1, 8 and 9 are painted
    // with colours 0, 2 and 3.
    const std::array<quint32, 4> &panel = FPnlFrm->PColorNum();
    QCOMPARE(hex({panel[0], panel[1], panel[2], panel[3]}), hex(groupColors));
    QCOMPARE(areaColor(1), FullColorGroup::toQColor(groupColors[0]));
    QCOMPARE(areaColor(8), FullColorGroup::toQColor(groupColors[2]));
    QCOMPARE(areaColor(9), FullColorGroup::toQColor(groupColors[3]));
    QTEST(flags({control<QWidget>(*w, "Button2")->isEnabled(),
                 control<QWidget>(*w, "Button46")->isEnabled(),
                 control<QWidget>(*w, "Button47")->isEnabled()}),
          "buttons");
    QVERIFY(!w->ModeChgFlg);
    if (presses.contains(QStringLiteral("Button2")))
        QCOMPARE(dialogs.colorAsked, std::optional<quint32>(0xD));
}

void TestPanelControl::font_data()
{
    // clang-format off
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("previewed");
    QTest::addColumn<int>("fontAT");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("areas"); // point sizes of areas 8 and 9, or "-"
    QTest::addColumn<QString>("textColours"); // of areas 7, 8 and 9, or "-"

    // Confirmed and previewed rows choose a bold italic Serif at 20 with colour 0x0000FF.
    // Cancelled rows keep the starting Meiryo UI 11 in the edits. In the previewed row, Apply
    // reached areas 7 and 8 but not area 9.
    QTest::newRow("bold italic, no panel") << false << true << false << 3 << "Serif 20" << true << "-" << "-";
    QTest::newRow("confirmed with a panel: area 9 scaled by its caption")
        << true << true << false << 3 << "Serif 20" << true << "20 14" << "#ff0000 #ff0000 #ff0000";
    QTest::newRow("cancelled") << true << false << false << 0 << "Meiryo UI 11" << false << "11 8" << "#000000 #000000 #000000";
    QTest::newRow("Apply previews, area 9 left alone, then cancelled")
        << true << false << true << 0 << "Meiryo UI 11" << false << "20 8" << "#ff0000 #ff0000 #000000";
    // clang-format on
}

void TestPanelControl::font()
{
    QFETCH(bool, panelOpen);
    QFETCH(bool, confirmed);
    QFETCH(bool, previewed);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx7=1\nFldChkBx9=1\nFTCmbBx2=_yymmdd\n");
    auto w = fixture.create();
    if (panelOpen) {
        run(*w, QStringLiteral("FDropWShow"));
        QVERIFY(FPnlFrm);
        // Activation takes the window's font; let it happen before the dialog.
        FPnlFrm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FPnlFrm));
        // The caption of area 9 is "RF:" followed by the footer _yymmdd stored as FTCmbBx2.
        QCOMPARE(area(9)->text(), QStringLiteral("RF:_yymmdd"));
    }
    ScriptedPanelDialogs dialogs;
    QFont chosen(QStringLiteral("Serif"), 20);
    chosen.setBold(true);
    chosen.setItalic(true);
    if (confirmed)
        dialogs.font = PanelFontChoice{chosen, 0x0000FF};
    if (previewed)
        dialogs.preview = PanelFontChoice{chosen, 0x0000FF};
    w->setPanelDialogs(&dialogs);

    // Button1 opens the font dialog, here the scripted one set just before. fontAsked shows that
    // the window offered Meiryo UI.
    run(*w, QStringLiteral("Button1"));

    QCOMPARE(dialogs.fontAsked->font.family(), QStringLiteral("Meiryo UI"));
    QTEST(int(w->fontAT()), "fontAT");
    QTEST(control<QLineEdit>(*w, "Edit2")->text() + QLatin1Char(' ')
              + control<QLineEdit>(*w, "Edit3")->text(),
          "edits");
    QTEST(w->ModeChgFlg, "marked");
    const QString areas = FPnlFrm
        ? QStringLiteral("%1 %2").arg(area(8)->font().pointSize()).arg(area(9)->font().pointSize())
        : QStringLiteral("-");
    QTEST(areas, "areas");
    QStringList textColours;
    for (int number : {7, 8, 9}) {
        if (FPnlFrm)
            textColours << area(number)->palette().color(QPalette::WindowText).name();
    }
    // Text colours are read from the WindowText role of areas 7, 8 and 9; with no panel the whole
    // column reads "-".
    QTEST(FPnlFrm ? textColours.join(QLatin1Char(' ')) : QStringLiteral("-"), "textColours");
    if (confirmed)
        QCOMPARE(w->panelFontColor(), quint32(0x0000FF));
}

void TestPanelControl::areasFollowTheirBoxes()
{
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    // Ticking FldChkBx8 alone shows area 7 and hides area 8. Swapping the boxes swaps them. An
    // area box closes an open panel, so the single FDropWShow after the two boxes opens a new one.
    fixture.writeIni("[Condition]\nFldChkBx8=1\nFTCmbBx1=2\n");
    auto w = fixture.create();
    run(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    QVERIFY(area(7)->isVisible());
    QVERIFY(!area(8)->isVisible());
    QCOMPARE(area(7)->text(), QStringLiteral("プロパティ表示"));

    run(*w, QStringLiteral("FldChkBx8"));
    run(*w, QStringLiteral("FldChkBx7"));
    run(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    QVERIFY(!area(7)->isVisible());
    QVERIFY(area(8)->isVisible());
    QCOMPARE(area(8)->text(), QStringLiteral("RF:3字削除"));
}

// A remembered left edge that lies off every screen must not take the panel there.
void TestPanelControl::displayChangeKeepsThePanelOnAScreen()
{
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx9=1\n[WindowFD]\nLeft=-5000\nTop=80\n");
    auto w = fixture.create();
    run(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    // The stored Left of -5000 is kept at opening, so only the display change is left to bring the
    // panel back onto the screen.
    QCOMPARE(FPnlFrm->FD_left(), -5000);

    w->JvComputerInfoEx1DisplayChange();

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.intersects(FPnlFrm->geometry()));
}

void TestPanelControl::failedPlacementWriteStillCloses()
{
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx9=1\n");
    auto w = fixture.create();
    run(*w, QStringLiteral("FDropWShow"));
    QPointer<TFPnlFrm> panel = FPnlFrm;
    QVERIFY(panel);
    // With the settings folder renamed away, the close still goes through: FPnlFrm is cleared, the
    // action is unchecked and an error notice is shown. The panel object goes only once events
    // have run, so QTRY waits for the QPointer to turn null.
    QVERIFY(QDir().rename(fixture.settingsFolder(),
                          fixture.settingsFolder() + QStringLiteral(".gone")));

    run(*w, QStringLiteral("FDropWShow"));

    QCOMPARE(FPnlFrm, nullptr);
    QVERIFY(!checked(*w, "FDropWShow"));
    QVERIFY(!fixture.notifier.shown.isEmpty());
    QCOMPARE(fixture.notifier.shown.first().kind, RecordingNotifier::Error);
    QTRY_VERIFY(panel.isNull());
}

// The whole road: a file dragged from the file manager onto area 9 of the
// panel that the settings window opened gets the text footer on disk.
void TestPanelControl::droppedFileIsRenamed()
{
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx9=1\nFTCmbBx2=_bak\n");
    QTemporaryDir files;
    const QDir dir(files.path());
    // The file has no extension and FTCmbBx2 gives "_bak", so the renamed file is "report_bak".
    // The panel is waited for until exposed before the drop is sent to its window.
    fixture.writeFile(dir.filePath(QStringLiteral("report")), "x");
    auto w = fixture.create();
    run(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));

    dropOnArea9(dir.filePath(QStringLiteral("report")));

    // The rename may finish after the drop returns, so QTRY polls while running events. No notice
    // may have been shown.
    QTRY_VERIFY(dir.exists(QStringLiteral("report_bak")));
    QVERIFY(!dir.exists(QStringLiteral("report")));
    QVERIFY(fixture.notifier.shown.isEmpty());
}

void TestPanelControl::dropOnAReopenedPanelWaitsForTheRunningCopy_data()
{
    QTest::addColumn<QStringList>("closeAndReopen");
    QTest::newRow("the tray's panel item") << QStringList{"DropBox1", "DropBox1"};
    QTest::newRow("the panel button") << QStringList{"Button4", "Button4"};
    // Ticking area 7's box closes the panel, and the action then opens a new one. The other rows
    // close and reopen with the same control pressed twice.
    QTest::newRow("an area switched off, then the panel action")
        << QStringList{"FldChkBx7", "FDropWShow"};
}

// While the backup copy of a folder lets events through, the user closes the
// panel, opens it again and drops another folder on the new panel: that drop
// waits until the first has ended, and the first copy still stops at the
// limit and takes back what it made.
void TestPanelControl::dropOnAReopenedPanelWaitsForTheRunningCopy()
{
    QFETCH(QStringList, closeAndReopen);
    // Big's 11 files go over the limit of 10. The steps run from the timer the first time Big_bak
    // exists, inside Big's copy, and drop Small on a panel other than the first.
    LongCopy copy(11);
    TFrmQorvMain &w = *copy.window;
    userStep(w, QStringLiteral("FDropWShow"));
    QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
    QPointer<TFPnlFrm> firstPanel = FPnlFrm;
    bool droppedOnNewPanel = false;
    copy.userSteps = [&] {
        userSteps(w, closeAndReopen);
        QVERIFY(FPnlFrm);
        QVERIFY(FPnlFrm != firstPanel);
        QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
        dropOnArea9(copy.path(QStringLiteral("Small")));
        droppedOnNewPanel = true;
    };

    // This drop starts Big's copy, and everything after it happens in the events that copy lets
    // through. QTRY keeps events running until Small's copy has its file.
    dropOnArea9(copy.path(QStringLiteral("Big")));

    QTRY_VERIFY(QFileInfo::exists(copy.path(QStringLiteral("Small_bak/g"))));
    QVERIFY(droppedOnNewPanel);
    // The order is what is checked here. Small's copy ran only after Big_bak was taken back, so
    // the two backups never stood together, and Big kept all 11 files. Exactly one notice may be
    // shown.
    QVERIFY(!copy.bothCopiesAtOnce);
    QCOMPARE(copy.fixture.notifier.texts(),
             QStringList{QStringLiteral(
                 "コピーファイル数の制限値10を超えました\n制限値を変更してください")});
    QVERIFY(!QFileInfo::exists(copy.path(QStringLiteral("Big_bak"))));
    QCOMPARE(copy.filesIn(QStringLiteral("Big")), 11);
}

void TestPanelControl::dropWaitingWhenTheProgramEndsNeverStarts_data()
{
    QTest::addColumn<QString>("step");     // none: the session ends instead
    // signalNumber carries SIGTERM for the session row, whose step is empty.
    QTest::addColumn<int>("signalNumber"); // 0: none
    QTest::addColumn<bool>("restarts");    // the next instance is started
    QTest::addColumn<QStringList>("notices");

    QTest::newRow("exit from the tray menu") << "MenuItem7" << 0 << false << QStringList();
    QTest::newRow("restart from the style menu")
        << "Theme1" << 0 << true
        << QStringList{QStringLiteral("スタイル変更を有効にするためプログラムを再起動します")};
    QTest::newRow("the session ends") << "" << int(SIGTERM) << false << QStringList();
}

// During a backup copy the user drops another folder and then the program
// ends: the copy under way ends, the drop that waited never starts (after a
// restart it would run beside the next instance), and the program's event
// loop ends.
void TestPanelControl::dropWaitingWhenTheProgramEndsNeverStarts()
{
    QFETCH(QString, step);
    QFETCH(int, signalNumber);
    QFETCH(bool, restarts);
    QFETCH(QStringList, notices);
    // Big's 10 files stay within the limit of 10, so its copy finishes whole with 10 files in
    // Big_bak.
    LongCopy copy(10);
    TFrmQorvMain &w = *copy.window;
    // processes.steps lists what the window asked of the process control, checked at the end
    // against the restart sequence.
    RecordingProcessControl processes(true);
    w.setProcessControl(&processes);
    // Wired as the program wires it.
    SessionEnd sessionEnd([&w](bool programEnds) { w.sessionEnds(programEnds); });
    userStep(w, QStringLiteral("FDropWShow"));
    QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
    // Run inside Big's copy. The drop of Small is queued behind it, and then the program is ended
    // either by raising the row's signal or by its menu step.
    copy.userSteps = [&] {
        dropOnArea9(copy.path(QStringLiteral("Small")));
        QCoreApplication::processEvents(); // the drop reaches the queue
        if (signalNumber)
            std::raise(signalNumber);
        else
            userStep(w, step);
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    // If the program never ends its loop, the deadline ends it with 1 after 10 seconds, which
    // fails the exec check rather than hanging.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(10000);

    dropOnArea9(copy.path(QStringLiteral("Big")));

    // exec returns once the window's ending quits the loop; 0 shows it was not the deadline. An
    // empty userSteps shows the steps did run.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!copy.userSteps);
    QCOMPARE(copy.filesIn(QStringLiteral("Big_bak")), 10);
    QVERIFY(!QFileInfo::exists(copy.path(QStringLiteral("Small_bak"))));
    // Small was never copied: Small_bak does not exist and Small still has its file.
    QVERIFY(QFileInfo::exists(copy.path(QStringLiteral("Small/g"))));
    QCOMPARE(copy.fixture.notifier.texts(), notices);
    // On a restart the process control is asked, in this order, to release, to start the same
    // executable in the settings folder, and to exit. The other rows ask nothing of it.
    const QStringList restarted{
        QStringLiteral("release"),
        QStringLiteral("start %1 in %2")
            .arg(copy.fixture.executablePath(), copy.fixture.settingsFolder()),
        QStringLiteral("exit")};
    QCOMPARE(processes.steps, restarts ? restarted : QStringList());
}

// How far the panel's lower edge lies below its lowest shown area.
int spaceBelowTheAreas()
{
    // Shown areas among 1 to 5 and 7 to 9 count, and hidden ones are skipped. bottomLeft().y() is
    // an area's last pixel row and height() - 1 is the panel's, so a 243-high panel whose lowest
    // area ends at row 238 has 4 below it.
    int lowest = 0;
    for (int number : {1, 2, 3, 4, 5, 7, 8, 9}) {
        if (area(number)->isVisible())
            lowest = std::max(lowest,
                              area(number)->mapTo(FPnlFrm, area(number)->rect().bottomLeft()).y());
    }
    return FPnlFrm->height() - 1 - lowest;
}

void TestPanelControl::borderlessPanelFitsItsAreas_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("areas");

    QTest::newRow("one area") << QByteArray("FldChkBx9=1\n");
    QTest::newRow("three areas") << QByteArray("FldChkBx1=1\nQorCmbBx1=0\nFldChkBx8=1\nFldChkBx9=1\n");
    // clang-format on
}

// Without a sizeable border the panel is as tall as its areas at every
// showing: a drop anywhere on it lands on an area.
void TestPanelControl::borderlessPanelFitsItsAreas()
{
    QFETCH(QByteArray, areas);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    // Width and Height are stored, but with FormSizeable=0 the panel must ignore the stored 243
    // and be only as tall as its areas plus the 4 pixels of margin.
    fixture.writeIni("[Condition]\n" + areas
                     + "[Window]\nFormSizeable=0\n[WindowFD]\nWidth=150\nHeight=243\n");
    auto w = fixture.create();
    AreaCount = 0; // as after the start: the areas keep their laid-out height
    // Bottom margins: the area's own 1 and the background's 3.
    const int margins = 4;

    userStep(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
    QCOMPARE(spaceBelowTheAreas(), margins);
    QVERIFY(FPnlFrm->height() < 243);

    // Closing and opening again must give the same fit, not the height of the previous showing.
    userSteps(*w, {QStringLiteral("FDropWShow"), QStringLiteral("FDropWShow")});
    QVERIFY(FPnlFrm);
    QCOMPARE(spaceBelowTheAreas(), margins);
}

// The placement written at a close is the one the next panel opens at.
void TestPanelControl::sizeablePanelStaysPutAcrossReopening()
{
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni("[Condition]\nFldChkBx9=1\n[Window]\nFormSizeable=1\n"
                     "[WindowFD]\nLeft=200\nTop=150\nWidth=160\nHeight=200\n");
    auto w = fixture.create();
    userStep(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);
    QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
    const QRect frame = FPnlFrm->frameGeometry();
    const QSize inner = FPnlFrm->size();
    // The stored Left and Top place the frame, so the panel opens with its border at (200, 150).
    QCOMPARE(frame.topLeft(), QPoint(200, 150));

    // Ten close-and-reopen rounds, so that a shift of even a pixel each round would add up. The
    // frame and inner size must stay exactly the first ones.
    for (int time = 1; time <= 10; ++time) {
        userSteps(*w, {QStringLiteral("FDropWShow"), QStringLiteral("FDropWShow")});
        QVERIFY(FPnlFrm);
        QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
        QCOMPARE(FPnlFrm->frameGeometry(), frame);
        QCOMPARE(FPnlFrm->size(), inner);
    }
    // After the last close, the stored Left and Top are still those written at the start.
    userStep(*w, QStringLiteral("FDropWShow"));
    QCOMPARE(ini(fixture, "WindowFD", "Left") + QLatin1Char(' ') + ini(fixture, "WindowFD", "Top"),
             QStringLiteral("200 150"));
}

void TestPanelControl::borderlessPanelIsKeptOnScreenByItsShownHeight_data()
{
    // clang-format off
    QTest::addColumn<int>("aboveBottom"); // the stored top edge, this far above the screen's bottom

    QTest::newRow("fits where it was stored") << 100;
    QTest::newRow("pulled up just enough") << 10;
    // clang-format on
}

// A borderless panel is as tall as its areas, not as its stored height: it
// stays where it was stored as long as that height fits below.
void TestPanelControl::borderlessPanelIsKeptOnScreenByItsShownHeight()
{
    QFETCH(int, aboveBottom);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With bottom() at 1079, aboveBottom 10 gives a stored top of 1070. The panel stays there if
    // its shown height fits below it; otherwise it is pulled up until its lower edge meets the
    // screen's, so a 60-high panel starts at 1080 - 60 = 1020.
    const int storedTop = screen.bottom() + 1 - aboveBottom;
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni(QStringLiteral("[Condition]\nFldChkBx9=1\n[Window]\nFormSizeable=0\n"
                                    "[WindowFD]\nLeft=100\nTop=%1\nWidth=150\nHeight=243\n")
                         .arg(storedTop)
                         .toUtf8());
    auto w = fixture.create();
    AreaCount = 0; // as after the start: the area keeps its laid-out height

    userStep(*w, QStringLiteral("FDropWShow"));

    QVERIFY(FPnlFrm);
    QVERIFY(FPnlFrm->height() < 243);
    QCOMPARE(FPnlFrm->y(), std::min(storedTop, screen.bottom() + 1 - FPnlFrm->height()));
}

void TestPanelControl::titleSaysWhatTheNextDropDoes_data()
{
    // clang-format off
    QTest::addColumn<bool>("backupMode"); // as stored
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("titles"); // after each step; "-" no panel
    QTest::addColumn<bool>("keepsOriginal"); // a drop on area 9 afterwards

    // The backup title promises that a drop keeps the original, the rename title that it does not.
    // In backup mode, unticking JvCheckBox1 or JvCheckBox3 already turns the title to rename.
    const QString backup = QStringLiteral("ZQ/Dropパネル~BKmode~");
    const QString rename = QStringLiteral("ZQ/Dropパネル~RNmode~");
    QTest::newRow("backup mode on, then off")
        << false << QStringList{"BkupMode", "BkupMode"} << QStringList{backup, rename} << false;
    QTest::newRow("backup mode on")
        << false << QStringList{"BkupMode"} << QStringList{backup} << true;
    QTest::newRow("boxes unticked in backup mode, panel reopened")
        << true << QStringList{"JvCheckBox1", "FDropWShow", "FDropWShow"}
        << QStringList{rename, "-", rename} << false;
    QTest::newRow("text page box unticked and ticked again")
        << true << QStringList{"JvCheckBox3", "JvCheckBox3"} << QStringList{rename, backup} << true;
    QTest::newRow("backup mode off with the boxes unticked")
        << true << QStringList{"JvCheckBox1", "BkupMode"} << QStringList{rename, rename} << false;
    // clang-format on
}

// After every change of mode the open panel's title says whether a drop
// keeps the original; a drop then does what it says.
void TestPanelControl::titleSaysWhatTheNextDropDoes()
{
    QFETCH(bool, backupMode);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, titles);
    MainWindowFixture fixture;
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")), TwoEntries);
    fixture.writeIni(QByteArray("[Condition]\nFldChkBx9=1\nFTCmbBx2=_bak\nBkupMode_Flg=")
                     + (backupMode ? "1" : "0") + "\n");
    QTemporaryDir files;
    const QDir dir(files.path());
    fixture.writeFile(dir.filePath(QStringLiteral("report")), "x");
    auto w = fixture.create();
    userStep(*w, QStringLiteral("FDropWShow"));
    QVERIFY(FPnlFrm);

    QStringList seen;
    for (const QString &step : steps) {
        userStep(*w, step);
        // The title is read right after each step, with "-" when that step left no panel.
        seen << (FPnlFrm ? FPnlFrm->windowTitle() : QStringLiteral("-"));
    }
    QCOMPARE(seen, titles);

    // The drop is sent by hand and offers only a copy action. report_bak appears in every row;
    // whether report remains is what the last title promised.
    QVERIFY(QTest::qWaitForWindowExposed(FPnlFrm));
    const QPoint onArea9 = area(9)->mapTo(FPnlFrm, area(9)->rect().center());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("report")))});
    QDragEnterEvent enter(onArea9, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FPnlFrm->windowHandle(), &enter);
    QDropEvent drop(onArea9, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FPnlFrm->windowHandle(), &drop);
    QTRY_VERIFY(dir.exists(QStringLiteral("report_bak")));
    QTEST(dir.exists(QStringLiteral("report")), "keepsOriginal");
}

// Esc in the font dialog's font chooser closes the whole dialog as a cancel:
// nothing changes.
void TestPanelControl::escapeCancelsTheWholeFontDialog()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    // No scripted dialogs are set, so Button1 opens a dialog that the timer below finds as the
    // active modal widget.
    QWidget *fontButton = control<>(*w, "Button1");
    UserActions::reach(fontButton, QStringLiteral("Button1"));
    const QString fontName = control<QLineEdit>(*w, "Edit2")->text();

    bool dialogShown = false;
    bool closedByEscape = false;
    // This runs once events turn, which happens while the Button1 step below waits on the modal
    // dialog. qWaitFor polls, running events, until the dialog is visible.
    QTimer::singleShot(0, this, [&] {
        QDialog *dialog = nullptr;
        dialogShown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible();
        });
        if (!dialogShown)
            return;
        // The user clicks into the font name field, then presses Esc.
        auto *fontName = dialog->findChild<QFontDialog *>()->findChild<QLineEdit *>();
        QTest::mouseClick(fontName, Qt::LeftButton, {}, fontName->rect().center());
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        closedByEscape = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000);
        // If Esc did not close it, the dialog is rejected so that the Button1 step returns and the
        // checks fail rather than hang.
        if (!closedByEscape)
            dialog->reject();
    });
    userStep(*w, QStringLiteral("Button1"));

    QVERIFY(dialogShown);
    QVERIFY(closedByEscape);
    // Edit2 keeps the font name read before the dialog opened, and nothing is marked changed.
    QCOMPARE(control<QLineEdit>(*w, "Edit2")->text(), fontName);
    QVERIFY(!w->ModeChgFlg);
}

// QTEST_MAIN creates the QApplication the windows need, and the moc include supplies the
// meta-object code for the test class declared in this file.
QTEST_MAIN(TestPanelControl)
#include "tst_panelcontrol.moc"
