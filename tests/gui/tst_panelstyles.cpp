// The drop panel's captions in each of the five visual styles: drawn in the
// panel font, in its colour, readable on the area colours and on the
// highlight of an area under a drag.
#include "FakeDropPanelHost.h"
#include "FixedClock.h"
#include "RecordingNotifier.h"
#include "droppanel/FPnl.h"
#include "droppanel/core/DropDispatcher.h"
#include "droppanel/core/PanelAreas.h"
#include "settings/SharedState.h"
#include "platform/EventPump.h"
#include "platform/FileSystem.h"
#include "platform/gui/Contrast.h"
#include "platform/gui/VisualStyle.h"

#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <QtTest>

namespace {

QColor colorOf(quint32 value)
{
    const PanelAreas::Rgb rgb = PanelAreas::rgbOf(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// How far the caption drawn on the area stands out from the area's colour:
// the highest contrast of any pixel inside its frame.
double captionContrast(QLabel *area, const QColor &face)
{
    const QImage drawn = area->grab().toImage();
    const QRect inside = area->contentsRect().adjusted(1, 1, -1, -1);
    double best = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, Contrast::ratio(drawn.pixelColor(x, y), face));
    return best;
}

} // namespace

class TestPanelStyles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(vantiro); }
    void cleanupTestCase() { VisualStyle::apply(0); }
    void cleanup();
    void captionsInThePanelFontStandOut_data();
    void captionsInThePanelFontStandOut();

private:
    // Outlive the panel, which cleanup() deletes also after a failed check.
    QTemporaryDir m_tmp;
    FakeDropPanelHost m_host;
    RecordingNotifier m_notifier;
    FileSystem m_fs;
    QtEventPump m_pump;
    FixedClock m_clock;
};

void TestPanelStyles::cleanup()
{
    delete FPnlFrm;
    FPnlFrm = nullptr;
}

void TestPanelStyles::captionsInThePanelFontStandOut_data()
{
    // clang-format off
    QTest::addColumn<int>("style");
    for (int style = 0; style <= 4; ++style)
        QTest::newRow(qPrintable(VisualStyle::name(style))) << style;
    // clang-format on
}

void TestPanelStyles::captionsInThePanelFontStandOut()
{
    QFETCH(int, style);
    QVERIFY(VisualStyle::apply(style));
    sharedState().IniFilePath = m_tmp.filePath(QStringLiteral("Vantiro.ini"));
    sharedState().LangNum = 0;
    FakeDropPanelHost &host = m_host;
    host.enabledAreas = {1, 2, 3, 4, 5, 7, 8, 9};
    for (int slot = 1; slot <= 5; ++slot)
        host.slotTexts[slot] = QStringLiteral("yyyymmdd");
    // A size the areas' design font does not have; black, as it starts.
    host.font = {QStringLiteral("Noto Sans"), 18, 0, 0x000000};
    FPnlFrm = new TFPnlFrm(
        host, std::make_shared<DropDispatcher>(host, m_fs, m_notifier, m_pump, m_clock),
        m_notifier);
    TFPnlFrm *panel = FPnlFrm;
    panel->resize(260, 400);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    const auto area = [panel](int number) {
        return panel->findChild<QLabel *>(QStringLiteral("JvPanel%1").arg(number));
    };
    const auto face = [&host](int number) {
        return colorOf(host.colors.value(number <= 5 ? 0 : number - 6));
    };
    QStringList faults;
    const auto need = [&faults](double contrast, const QString &what) {
        if (contrast < Contrast::Visible)
            faults << QStringLiteral("%1 (%2:1)").arg(what).arg(contrast, 0, 'f', 2);
    };

    // Shown before the panel was ever active: the design font, the font's colour.
    panel->setPanelColors({host.colors[0], host.colors[1], host.colors[2], host.colors[3]});
    for (int number : PanelAreas::Order)
        need(captionContrast(area(number), face(number)),
             QStringLiteral("area %1 before activation").arg(number));

    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    for (int number : PanelAreas::Order) {
        const QFont font = area(number)->font();
        if (font.family() != QLatin1String("Noto Sans") || font.pointSize() != 18)
            faults << QStringLiteral("area %1 in %2 %3")
                          .arg(number)
                          .arg(font.family())
                          .arg(font.pointSize());
        need(captionContrast(area(number), face(number)), QStringLiteral("area %1").arg(number));
    }

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(m_tmp.filePath(QStringLiteral("a.txt")))});
    const QPoint onArea8 = area(8)->mapTo(panel, area(8)->rect().center());
    QDragEnterEvent enter(onArea8, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->windowHandle(), &enter);
    QCOMPARE(DropAreaNum, 8);
    need(captionContrast(area(8), colorOf(PanelAreas::HighlightColor)),
         QStringLiteral("area 8 under a drag"));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(panel->windowHandle(), &leave);

    QVERIFY2(faults.isEmpty(),
             qPrintable(VisualStyle::name(style) + QStringLiteral(": ") + faults.join(", ")));
}

QTEST_MAIN(TestPanelStyles)
#include "tst_panelstyles.moc"
