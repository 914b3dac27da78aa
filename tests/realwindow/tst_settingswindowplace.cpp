// The settings window's place across starts, under window managers with and
// without side borders: each start shows its frame exactly where the last
// exit left it, also after the user has moved it and at the screen's edge,
// and each exit stores the frame's corner; a first showing on a small,
// scaled screen is mapped where it then stays.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/ProfileFile.h"

#include <QtTest>

using WindowManager = RealDesktop::WindowManager;

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QPoint storedCorner(const RealDesktop &desktop)
{
    const ProfileFile ini(settingsFile(desktop));
    return QPoint(
        ini.ReadString(QStringLiteral("Window"), QStringLiteral("Left"), QString()).toInt(),
        ini.ReadString(QStringLiteral("Window"), QStringLiteral("Top"), QString()).toInt());
}

} // namespace

class TestSettingsWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void comesBackWhereItWasLeft_data();
    void comesBackWhereItWasLeft();
    void firstShowingMappedWhereItStays_data();
    void firstShowingMappedWhereItStays();
};

void TestSettingsWindowPlace::comesBackWhereItWasLeft_data()
{
    // clang-format off
    QTest::addColumn<WindowManager>("manager");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("stored");  // Left and Top in the settings file at the first start
    QTest::addColumn<QPoint>("movedTo"); // where the user drags the frame at the first start; (0,0): left alone
    QTest::addColumn<bool>("atRightEdge"); // the frame ends at the usable area's right edge

    for (const auto &[manager, name] : {std::pair{WindowManager::Openbox, "openbox"},
                                        std::pair{WindowManager::IceWM, "icewm"}}) {
        QTest::addRow("%s, left where it was stored", name)
            << manager << QSize(1366, 768) << QPoint(400, 60) << QPoint() << false;
        QTest::addRow("%s, moved by the user", name)
            << manager << QSize(1366, 768) << QPoint(400, 60) << QPoint(520, 90) << false;
    }
    // A small screen: the stored place reaches past the right edge and is
    // pulled in until the frame ends there; the window is as high as the screen.
    QTest::newRow("openbox, 1024x600, at the right edge")
        << WindowManager::Openbox << QSize(1024, 600) << QPoint(700, 10) << QPoint() << true;
    // clang-format on
}

// Five starts in a row: the first shows the stored place (or the user moves
// the frame), and every later start shows the frame exactly where the exit
// before left it; every exit stores that corner.
void TestSettingsWindowPlace::comesBackWhereItWasLeft()
{
    QFETCH(WindowManager, manager);
    QFETCH(QSize, screen);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, movedTo);
    QFETCH(bool, atRightEdge);

    RealDesktop desktop(screen, manager);
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop,
                              QStringLiteral("[Window]\nLeft=%1\nTop=%2\nWidth=400\n"
                                             "Height=500\n")
                                  .arg(stored.x())
                                  .arg(stored.y())
                                  .toUtf8()));
    QRect first;
    for (int start = 1; start <= 5; ++start) {
        QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
        const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
        QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));
        // Where the frame should stand: the stored place at the first start,
        // then where the first start left it.
        const QRect usable = desktop.workArea();
        QRect frame;
        const bool placed = RealDesktop::waitUntil([&] {
            frame = desktop.frameGeometry(window);
            if (!frame.isValid())
                return false;
            if (start > 1)
                return frame == first;
            return atRightEdge ? frame.right() == usable.right() : frame.topLeft() == stored;
        });
        QVERIFY2(placed,
                 qPrintable(QStringLiteral("start %1: %2, the first at %3, usable %4")
                                .arg(start)
                                .arg(describe(frame), describe(first), describe(usable))));
        if (start == 1 && !movedTo.isNull()) {
            QVERIFY2(desktop.moveWindow(window, movedTo), qPrintable(desktop.failure()));
            QVERIFY(RealDesktop::waitUntil([&] {
                frame = desktop.frameGeometry(window);
                return frame.topLeft() == movedTo;
            }));
        }
        if (start == 1)
            first = frame;
        QVERIFY2(desktop.closeWindow(window), qPrintable(desktop.failure()));
        QVERIFY2(desktop.waitForExit(program), qPrintable(desktop.failure()));
        QCOMPARE(storedCorner(desktop), first.topLeft());
    }
}

void TestSettingsWindowPlace::firstShowingMappedWhereItStays_data()
{
    QTest::addColumn<WindowManager>("manager");
    QTest::addColumn<QString>("scale");

    for (const auto &[manager, name] :
         {std::pair{WindowManager::Openbox, "openbox"}, std::pair{WindowManager::IceWM, "icewm"}}) {
        for (const char *scale : {"1", "1.5", "2"})
            QTest::addRow("%s, %s", name, scale) << manager << QString::fromLatin1(scale);
    }
}

// With nothing stored, the window grows to its pages on a screen too low
// for them and is fitted into the usable area with its whole frame: the
// frame stands at one place from the moment it is mapped, not moved by a
// fit after the window manager has framed it.
void TestSettingsWindowPlace::firstShowingMappedWhereItStays()
{
    QFETCH(WindowManager, manager);
    QFETCH(QString, scale);

    RealDesktop desktop(QSize(1024, 600), manager);
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    settingsFolder(desktop);
    QVERIFY2(desktop.watchFrames(), qPrintable(desktop.failure()));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE), {},
                                       {QStringLiteral("QT_SCALE_FACTOR=") + scale});
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));
    // Settled once a second start has been handled and keys typed after it answered.
    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE), {},
                                      {QStringLiteral("QT_SCALE_FACTOR=") + scale});
    QVERIFY2(desktop.waitForExit(second), qPrintable(desktop.failure()));
    QVERIFY2(desktop.typeKeys(window, {QStringLiteral("shift")}), qPrintable(desktop.failure()));

    const QList<QPoint> places = desktop.framePlaces(window);
    QStringList seen;
    for (const QPoint &place : places)
        seen << QStringLiteral("%1,%2").arg(place.x()).arg(place.y());
    QVERIFY2(places.size() == 1, qPrintable(seen.join(QStringLiteral(" -> "))));
}

QTEST_GUILESS_MAIN(TestSettingsWindowPlace)
#include "tst_settingswindowplace.moc"
