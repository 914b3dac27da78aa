/*
 * Drives the drop panel TFPnlFrm through a fake host, a DropDispatcher and a recording notifier,
 * feeding synthetic drag, drop, mouse and resize events to its window. The panel shares global
 * state with these tests: FPnlFrm points at the open panel, AreaCount keeps the number of areas
 * from the previous showing, and DropAreaNum names the area under a drag. init() gives each test a
 * fresh temporary ini, the Japanese language, a fresh host and an AreaCount of 0; cleanup()
 * deletes whatever panel FPnlFrm still points at. The checks cover area layout and heights,
 * colours, captions, the context menu, scrolling, the framing of an area and renames that run only
 * after the drop event has returned.
 */
#include "FakeDropPanelHost.h"
#include "FakeEngineHost.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"
#include "droppanel/FPnl.h"
#include "droppanel/core/DropDispatcher.h"
#include "droppanel/core/PanelAreas.h"
#include "engine/RenameEngine.h"
#include "settings/ProfileFile.h"
#include "settings/SharedState.h"
#include "platform/EventPump.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>

// Every test opens its own panel through openPanel(), and cleanup() deletes it.
class TestFPnl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileDropsRenameOnDiskAfterTheDropEvent();
    void showingBuildsTheShownAreas();
    void showingWithNoAreaClosesThePanel();
    void failedPlacementWriteDoesNotKeepThePanelOpen();
    void activationTakesTheFontAndColours();
    void showingSharesHeightsByThePreviousCount_data();
    void showingSharesHeightsByThePreviousCount();
    void contextMenuRunsTheMainWindowsActions();
    void areasThatDoNotFitScrollIntoView();
    void smallPanelScrollsAreasItCannotShowWhole_data();
    void smallPanelScrollsAreasItCannotShowWhole();
    void areaUnderTheMouseOrADragIsFramed();
    void dragListIsReadOnceAtTheDrop();

private:
    TFPnlFrm *openPanel();
    QColor areaColor(TFPnlFrm *panel, int area) const;
    QPoint centreOf(TFPnlFrm *panel, int area) const;
    QLabel *areaLabel(TFPnlFrm *panel, int area) const;

    // Holds the ini the panel reads and writes; it is replaced in init(), so no test sees another
    // test's placement or settings.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<FakeDropPanelHost> m_host;
    // Only its shown list is cleared in init(); the tests check its texts and kinds.
    RecordingNotifier m_notifier;
    FileSystem m_fs;
    QtEventPump m_pump;
    FixedClock m_clock;
};

void TestFPnl::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    sharedState().IniFilePath = m_tmp->filePath(QStringLiteral("Vantiro.ini"));
    sharedState().LangNum = 0;
    m_host = std::make_unique<FakeDropPanelHost>();
    m_notifier.shown.clear();
    // Sizing at a showing uses the count left from the previous showing, so each test starts as if
    // after program start unless it sets a count itself.
    AreaCount = 0;
}

void TestFPnl::cleanup()
{
    // When a panel has already closed itself, FPnlFrm is null here and the delete does nothing.
    delete FPnlFrm;
    FPnlFrm = nullptr;
}

// As the main window opens it: FPnlFrm set before the showing.
TFPnlFrm *TestFPnl::openPanel()
{
    // The global is assigned before show(), because showing can close the panel and reset FPnlFrm
    // to nullptr, which showingWithNoAreaClosesThePanel checks.
    FPnlFrm = new TFPnlFrm(
        *m_host, std::make_shared<DropDispatcher>(*m_host, m_fs, m_notifier, m_pump, m_clock),
        m_notifier);
    FPnlFrm->show();
    return FPnlFrm;
}

QColor TestFPnl::areaColor(TFPnlFrm *panel, int area) const
{
    const auto *label = panel->findChild<QLabel *>(QStringLiteral("JvPanel%1").arg(area));
    return label->palette().color(QPalette::Window);
}

QPoint TestFPnl::centreOf(TFPnlFrm *panel, int area) const
{
    const auto *label = panel->findChild<QLabel *>(QStringLiteral("JvPanel%1").arg(area));
    // The point is in panel coordinates, which are also the coordinates of the top-level panel's
    // window that the events are sent to.
    return label->mapTo(panel, label->rect().center());
}

QLabel *TestFPnl::areaLabel(TFPnlFrm *panel, int area) const
{
    return panel->findChild<QLabel *>(QStringLiteral("JvPanel%1").arg(area));
}

// Example from the activation test: 0x00112233 gives QColor(0x33, 0x22, 0x11), red taken from the
// low byte; a high byte such as the 0x04 in 0x04778899 does not affect the colour.
static QColor colorOf(quint32 value)
{
    const PanelAreas::Rgb rgb = PanelAreas::rgbOf(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void TestFPnl::fileDropsRenameOnDiskAfterTheDropEvent()
{
    const QDir dir(m_tmp->path());
    for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    FakeEngineHost engineHost;
    // The engine and the panel host each get the slot 1 pattern, and area 9 adds "_bak".
    engineHost.slotEntries[1] = QStringLiteral("yyyymmdd");
    FixedExtensionRegistry registry({QStringLiteral(".txt")});
    FixedClock clock;
    NullEventPump pump;
    RenameEngine engine(engineHost, m_fs, registry, clock, m_notifier, pump);
    m_host->engine = &engine;
    m_host->enabledAreas = {1, 9};
    m_host->slotTexts[1] = QStringLiteral("yyyymmdd");
    m_host->textToAdd = QStringLiteral("_bak");

    TFPnlFrm *panel = openPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    // Area 1 returns to the first colour and area 9 to the fourth once the drag leaves them.
    panel->setPanelColors({0x04F5DCEA, 0x04D8F0C4, 0x04E4E4D6, 0x04F6F0FA});
    QWindow *window = panel->windowHandle();

    QMimeData files;
    // The remote URL between the two local files is skipped without any notice, as the empty
    // notifier at the end shows.
    files.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.txt"))),
                   QUrl(QStringLiteral("https://example.org/remote.txt")),
                   QUrl::fromLocalFile(dir.filePath(QStringLiteral("b.txt")))});
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;

    QDragEnterEvent enter(centreOf(panel, 1), offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    // Of the offered Copy and Move actions, the panel chooses Copy.
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QCOMPARE(DropAreaNum, 1);
    QCOMPARE(areaColor(panel, 1), colorOf(PanelAreas::HighlightColor));

    QDragMoveEvent move(centreOf(panel, 9), offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QCOMPARE(DropAreaNum, 9);
    QCOMPARE(areaColor(panel, 1), colorOf(0x04F5DCEA));
    QCOMPARE(areaColor(panel, 9), colorOf(PanelAreas::HighlightColor));

    QDropEvent drop(centreOf(panel, 9), offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
    // The rename has not happened when sendEvent returns: it is left for the event loop.
    QVERIFY2(dir.exists(QStringLiteral("a.txt")), "handled only after the drop event has returned");
    QCOMPARE(areaColor(panel, 9), colorOf(0x04F6F0FA));

    // b.txt is renamed after a.txt, so once b_bak.txt exists both renames are done.
    QTRY_VERIFY(dir.exists(QStringLiteral("b_bak.txt")));
    QVERIFY(dir.exists(QStringLiteral("a_bak.txt")));
    QVERIFY(!dir.exists(QStringLiteral("a.txt")));

    // A second drag straight onto area 1.
    QMimeData third;
    third.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("c.txt")))});
    // The second drag goes straight from enter to drop with no move event.
    QDragEnterEvent enterAgain(centreOf(panel, 1), offered, &third, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enterAgain);
    QDropEvent dropAgain(centreOf(panel, 1), offered, &third, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropAgain);
    // Area 1 applies slot 1's yyyymmdd pattern.
    QTRY_VERIFY(dir.exists(QStringLiteral("c@20240501.txt")));
    QVERIFY(m_notifier.shown.isEmpty());
}

void TestFPnl::showingBuildsTheShownAreas()
{
    // English captions and notices.
    sharedState().LangNum = 1;
    m_host->enabledAreas = {2, 7, 9};
    m_host->slotTexts[2] = QStringLiteral("yyyymmdd");
    m_host->checked << DropPanelHost::JvCheckBox1; // drops keep backup copies
    m_host->footerEntries = 1;
    QFile ini(sharedState().IniFilePath);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Trns_Num=40 gives an opacity of 255 - 40 = 215 out of 255.
    ini.write("[Condition]\nTrns_Num=40\n");
    ini.close();

    TFPnlFrm *panel = openPanel();

    QCOMPARE(FPnlFrm, panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(AreaCount, 3);
    QCOMPARE(panel->windowTitle(), QStringLiteral("ZQ/Drop Panel ~BKmode~"));
    QCOMPARE(qRound(panel->windowOpacity() * 255), 215);
    QCOMPARE(m_notifier.texts(),
             QStringList{QStringLiteral(
                 "【Date Footer List】\r\nCreate a list of Footers you want to add and remove")});
    int lastTop = -1;
    // Only enabled areas are visible, stacked from top to bottom in PanelAreas::Order.
    for (int area : PanelAreas::Order) {
        const auto *label = panel->findChild<QLabel *>(QStringLiteral("JvPanel%1").arg(area));
        QCOMPARE(label->isVisible(), m_host->enabledAreas.contains(area));
        if (label->isVisible()) {
            QVERIFY(label->y() > lastTop);
            lastTop = label->y();
        }
    }
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("JvPanel2"))->text(),
             QStringLiteral("RF:@yyyymmdd"));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("JvPanel7"))->text(),
             QStringLiteral("Property disp."));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("JvPanel9"))->text(),
             QStringLiteral("RF:_bak"));
}

void TestFPnl::showingWithNoAreaClosesThePanel()
{
    // A QPointer is used because the panel deletes itself later; a plain pointer could not show
    // that.
    QPointer<TFPnlFrm> panel = openPanel();

    QCOMPARE(FPnlFrm, nullptr);
    QCOMPARE(
        m_notifier.texts(),
        QStringList{QStringLiteral(
            "【日付フッター選択】\r\nドロップダウンリストからフッターを選択し、\r\nチェックを入れ、有効にしてください")});
    const ProfileFile ini(sharedState().IniFilePath);
    // Even a panel that closes at once writes its placement, with 243 as the height.
    QCOMPARE(ini.ReadInteger(QStringLiteral("WindowFD"), QStringLiteral("Height"), 0), 243);
    QTRY_VERIFY(panel.isNull());
}

void TestFPnl::failedPlacementWriteDoesNotKeepThePanelOpen()
{
    m_host->enabledAreas = {9};
    QPointer<TFPnlFrm> panel = openPanel();
    QVERIFY(panel->isVisible());
    // Moving the ini into a folder that does not exist makes the placement write on close fail.
    sharedState().IniFilePath = m_tmp->filePath(QStringLiteral("gone/Vantiro.ini"));

    // Closing still succeeds and clears FPnlFrm; the failure reaches the user only as error
    // notices.
    QVERIFY(panel->close());

    QCOMPARE(FPnlFrm, nullptr);
    QVERIFY(!panel->isVisible());
    QVERIFY(!m_notifier.shown.isEmpty());
    for (const RecordingNotifier::Shown &shown : m_notifier.shown)
        QCOMPARE(shown.kind, RecordingNotifier::Error);
    QTRY_VERIFY(panel.isNull());
}

void TestFPnl::activationTakesTheFontAndColours()
{
    m_host->enabledAreas = {1, 8, 9};
    // Colour 0 fills area 1, colour 2 area 8 and colour 3 area 9, as the checks after activation
    // show.
    m_host->colors = {{0, 0x00112233}, {1, 0x00445566}, {2, 0x04778899}, {3, 0x00AABBCC}};
    // Style 1 | 2 gives bold and italic; 0x000000FF has its low byte set and gives red text.
    m_host->font = {QStringLiteral("Noto Sans CJK JP"), 14, 1 | 2, 0x000000FF};
    TFPnlFrm *panel = openPanel();
    // Readable from the first showing on, before the panel is ever active.
    QVERIFY(!panel->isActiveWindow());
    for (int area : {1, 8, 9})
        QCOMPARE(areaLabel(panel, area)->palette().color(QPalette::WindowText), QColor(Qt::red));

    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));

    QCOMPARE(areaColor(panel, 1), QColor(0x33, 0x22, 0x11));
    QCOMPARE(areaColor(panel, 8), QColor(0x99, 0x88, 0x77));
    QCOMPARE(areaColor(panel, 9), QColor(0xCC, 0xBB, 0xAA));
    // PColorNum keeps the raw values, high bytes included, and not the converted colours.
    QCOMPARE(panel->PColorNum(),
             (std::array<quint32, 4>{0x00112233, 0x00445566, 0x04778899, 0x00AABBCC}));
    const auto *area8 = panel->findChild<QLabel *>(QStringLiteral("JvPanel8"));
    QCOMPARE(area8->font().pointSize(), 14);
    QVERIFY(area8->font().bold() && area8->font().italic());
    QCOMPARE(area8->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// A sizeable panel's showing shares the height by the count of the showing
// before it; only a later size change uses the areas it shows. A borderless
// panel's showing keeps the laid-out height, as it takes the height of its
// areas: shared out of the stored height, which is at least 50, it would grow.
void TestFPnl::showingSharesHeightsByThePreviousCount_data()
{
    // clang-format off
    QTest::addColumn<bool>("sizeable");
    QTest::addColumn<int>("previousCount");
    QTest::addColumn<QSet<int>>("areas");
    QTest::addColumn<int>("heightShown");
    QTest::addColumn<int>("heightResized"); // at 150 x 205: background 200 high, margins 2 and 1

    QTest::newRow("first showing after start keeps the laid-out height") << true << 0 << QSet<int>{1, 2} << 30 << 97;
    // Background 238 high at the stored 243: (238 - 3 x 3) / 3.
    QTest::newRow("four areas after a showing with three") << true << 3 << QSet<int>{1, 2, 3, 9} << 76 << 47;
    QTest::newRow("borderless, after a showing with one") << false << 1 << QSet<int>{1} << 30 << 197;
    // clang-format on
}

void TestFPnl::showingSharesHeightsByThePreviousCount()
{
    QFETCH(bool, sizeable);
    QFETCH(int, previousCount);
    QFETCH(QSet<int>, areas);
    if (sizeable)
        m_host->checkedActions << DropPanelHost::FrmSizeable;
    // Stands in for the count of a showing before this one.
    AreaCount = previousCount;
    m_host->enabledAreas = areas;
    TFPnlFrm *panel = openPanel();
    QVERIFY(panel);
    auto *area1 = panel->findChild<QLabel *>(QStringLiteral("JvPanel1"));
    QTEST(area1->height(), "heightShown");
    // After showing, AreaCount holds this showing's count, which a later showing will use.
    QCOMPARE(AreaCount, int(areas.size()));

    panel->resize(150, 205);
    // After the resize every area gets (200 - 3 × areas) / areas: two areas give 97, four give 47
    // and one gives 197.
    QTEST(area1->height(), "heightResized");
}

void TestFPnl::contextMenuRunsTheMainWindowsActions()
{
    m_host->enabledAreas = {9};
    m_host->disabledActions << DropPanelHost::FrmTPMode;
    TFPnlFrm *panel = openPanel();
    // The signal is emitted directly, as a right-click on the panel would emit it.
    emit panel->customContextMenuRequested(QPoint(5, 5));
    auto *menu = panel->findChild<QMenu *>(QStringLiteral("PopupMenu1"));

    QStringList names;
    for (const QAction *action : menu->actions())
        names << action->objectName();
    QCOMPARE(names,
             (QStringList{"T1", "Window1", "N1", "Drop1", "N2", "N3", "P1", "B1", "FolderItem7"}));
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("T1"))->isChecked());
    // The host has FrmTPMode disabled, and P1 is expected disabled with it.
    QVERIFY(!menu->findChild<QAction *>(QStringLiteral("P1"))->isEnabled());
    menu->findChild<QAction *>(QStringLiteral("B1"))->trigger();
    menu->close();
    // Triggering B1 runs exactly one host action, BkupMode.
    QCOMPARE(m_host->actionsRun, QList<DropPanelHost::Action>{DropPanelHost::BkupMode});
}

// A sizeable panel too small for its areas scrolls: its scroll bar brings the
// last area into view, and a drop there reaches its operation.
void TestFPnl::areasThatDoNotFitScrollIntoView()
{
    const QString file = m_tmp->filePath(QStringLiteral("notes.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    // Four areas sized as one third each of the stored height are taller than the panel, so area 9
    // starts out of view.
    AreaCount = 3; // each of the four areas gets the share of three
    m_host->enabledAreas = {1, 2, 3, 9};
    m_host->checkedActions << DropPanelHost::FrmSizeable;
    TFPnlFrm *panel = openPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QLabel *last = areaLabel(panel, 9);
    QVERIFY(last->visibleRegion().isEmpty());

    // A click on the scroll bar's track below its handle pages down.
    QScrollBar *bar = panel->findChild<QScrollArea *>()->verticalScrollBar();
    QVERIFY(bar->isVisible());
    // The click is a scroll bar's width plus four pixels above the bottom, which puts it on the
    // track just above the down arrow.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    QTRY_VERIFY(last->visibleRegion().contains(last->rect().center()));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint onLast = centreOf(panel, 9);
    QDragEnterEvent enter(onLast, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->windowHandle(), &enter);
    QDropEvent drop(onLast, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->windowHandle(), &drop);
    QTRY_VERIFY(!m_host->calls.isEmpty());
    // Only the FileNameTrns calls are compared; the drop on area 9 reaches its operation with
    // "_bak" and the file.
    QCOMPARE(m_host->calls.filter(QStringLiteral("FileNameTrns")),
             QStringList{QStringLiteral("FileNameTrns3 _bak ") + file});
}

void TestFPnl::smallPanelScrollsAreasItCannotShowWhole_data()
{
    // clang-format off
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("room for all three") << 400 << false;
    QTest::newRow("70 pixels") << 70 << true;
    QTest::newRow("30 pixels") << 30 << true;
    // clang-format on
}

// A sizeable panel made small keeps every caption whole and scrolls, at once
// as it is resized.
void TestFPnl::smallPanelScrollsAreasItCannotShowWhole()
{
    QFETCH(int, height);
    m_host->enabledAreas = {1, 2, 9};
    m_host->slotTexts[1] = QStringLiteral("yyyymmdd");
    m_host->slotTexts[2] = QStringLiteral("yymmdd");
    m_host->checkedActions << DropPanelHost::FrmSizeable;
    TFPnlFrm *panel = openPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));

    panel->resize(150, height);

    QScrollBar *bar = panel->findChild<QScrollArea *>()->verticalScrollBar();
    QFETCH(bool, scrolls);
    // QTRY is used because the scroll bar appears or goes only after the layout has followed the
    // resize.
    QTRY_COMPARE(bar->isVisible(), scrolls);
    for (int area : {1, 2, 9}) {
        const QLabel *label = areaLabel(panel, area);
        // A label's caption needs the height of its text plus the frame on top and bottom; no
        // label may be shorter than that, however small the panel is made.
        const int captionHeight =
            label->fontMetrics().boundingRect(label->text()).height() + 2 * label->frameWidth();
        QVERIFY2(label->height() >= captionHeight,
                 qPrintable(QStringLiteral("area %1: %2 high, its caption %3")
                                .arg(area)
                                .arg(label->height())
                                .arg(captionHeight)));
    }
}

// The area under the mouse, and the area under a drag, shows a frame; it
// goes when the pointer leaves.
void TestFPnl::areaUnderTheMouseOrADragIsFramed()
{
    m_host->enabledAreas = {1, 2};
    TFPnlFrm *panel = openPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    const auto edge = [this, panel](int area) {
        // The label's left edge, halfway down, is where a frame is drawn; grabbing the label shows
        // what was painted.
        const QImage drawn = areaLabel(panel, area)->grab().toImage();
        return drawn.pixelColor(0, drawn.height() / 2);
    };
    const QColor plain = edge(1);
    QCOMPARE(edge(2), plain);

    QTest::mouseMove(panel, centreOf(panel, 1));
    QTRY_VERIFY(edge(1) != plain);
    QCOMPARE(edge(2), plain);
    QTest::mouseMove(panel, centreOf(panel, 2));
    QTRY_VERIFY(edge(2) != plain);
    QCOMPARE(edge(1), plain);
    // Leaving the areas for the border clears the frame; area 1 was already clear.
    QTest::mouseMove(panel, QPoint(1, 1)); // the border around the areas
    QTRY_COMPARE(edge(2), plain);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_tmp->filePath(QStringLiteral("a.txt")))});
    QDragEnterEvent enter(centreOf(panel, 1), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(panel->windowHandle(), &enter);
    // Unlike the mouse moves, the drag's frame is checked at once, without waiting.
    QVERIFY(edge(1) != plain);
    QCOMPARE(edge(2), plain);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(panel->windowHandle(), &leave);
    // Leaving the drag removes the frame at once as well.
    QCOMPARE(edge(1), plain);
}

namespace {

// Counts how often a drag's file list is read.
class CountingMimeData : public QMimeData
{
public:
    // Mutable because retrieveData() is const.
    mutable int listReads = 0;

protected:
    // QMimeData::urls() reads through retrieveData() with "text/uri-list", so each read of the
    // file list is counted here, while checks of the formats alone are not.
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == QLatin1String("text/uri-list"))
            ++listReads;
        return QMimeData::retrieveData(mimeType, type);
    }
};

} // namespace

// A drag is taken or refused as it enters by the types it offers; its file
// list, which another program sends over the X server, is read once, at the
// drop, and never while it moves. A drop whose list names no local file is
// refused and runs nothing.
void TestFPnl::dragListIsReadOnceAtTheDrop()
{
    m_host->enabledAreas = {1, 2};
    TFPnlFrm *panel = openPanel();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QWindow *window = panel->windowHandle();
    // The entry and twenty movements between two areas, then the drop on
    // area 2 or a leave: how many of the entry and movements were accepted,
    // and whether the drop was.
    struct Drag
    {
        int accepted = 0;
        bool dropAccepted = false;
    };
    // Returns how many of the 21 events (the enter and 20 moves) were accepted, and whether the
    // drop was.
    const auto dragAcross = [&](const QMimeData &data, bool dropped) {
        Drag drag;
        QDragEnterEvent enter(centreOf(panel, 1), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        drag.accepted += enter.isAccepted() ? 1 : 0;
        for (int step = 0; step < 20; ++step) {
            // step % 2 makes the drag alternate between areas 1 and 2.
            QDragMoveEvent move(centreOf(panel, 1 + step % 2), Qt::CopyAction, &data,
                                Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
            drag.accepted += move.isAccepted() ? 1 : 0;
        }
        if (dropped) {
            QDropEvent drop(centreOf(panel, 2), Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(window, &drop);
            drag.dropAccepted = drop.isAccepted();
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
        }
        return drag;
    };

    CountingMimeData local;
    QList<QUrl> urls;
    // The thousand files do not exist on disk, yet each still reaches the host.
    for (int i = 0; i < 1000; ++i)
        urls << QUrl::fromLocalFile(m_tmp->filePath(QStringLiteral("f%1.txt").arg(i)));
    local.setUrls(urls);
    // Set to zero after setUrls so that only the panel's reads are counted.
    local.listReads = 0;
    // A drag that leaves without a drop never reads the list.
    QCOMPARE(dragAcross(local, false).accepted, 21);
    QCOMPARE(local.listReads, 0);
    const Drag dropped = dragAcross(local, true);
    QCOMPARE(dropped.accepted, 21);
    QVERIFY(dropped.dropAccepted);
    // One drop reads the list once, even for a thousand files.
    QCOMPARE(local.listReads, 1);
    const QString lastFile = QStringLiteral("FileNameTrns1 2 ") + urls.last().toLocalFile();
    QTRY_VERIFY(m_host->calls.contains(lastFile));
    // Every file gives exactly one FileNameTrns1 call.
    QCOMPARE(m_host->calls.filter(QStringLiteral("FileNameTrns1 ")).count(), 1000);

    m_host->calls.clear();
    CountingMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/remote.txt"))});
    remote.listReads = 0;
    const Drag refused = dragAcross(remote, true);
    // A remote URL is still accepted on entry and while it moves, because only the offered types
    // are checked then; the drop reads the list once and refuses it.
    QCOMPARE(refused.accepted, 21);
    QVERIFY(!refused.dropAccepted);
    QCOMPARE(remote.listReads, 1);

    QMimeData text;
    text.setText(m_tmp->filePath(QStringLiteral("f0.txt")));
    // Plain text, even a local path, is refused on entry and on every move.
    QCOMPARE(dragAcross(text, true).accepted, 0);
    QCoreApplication::processEvents();
    // Neither the refused remote drop nor the text drag ran any operation.
    QCOMPARE(m_host->calls.filter(QStringLiteral("FileNameTrns")), QStringList());
}

QTEST_MAIN(TestFPnl)
#include "tst_fpnl.moc"
