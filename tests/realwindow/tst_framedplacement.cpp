// A tall settings window that a later start brings back on a real desktop,
// with or without a notification area: its whole frame lies inside the part
// of the screen windows may use, and the exit stores that place.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/ProfileFile.h"

#include <QtTest>

class TestFramedPlacement : public QObject
{
    Q_OBJECT

private slots:
    void broughtBackInsideTheUsableArea_data();
    void broughtBackInsideTheUsableArea();
};

void TestFramedPlacement::broughtBackInsideTheUsableArea_data()
{
    // clang-format off
    QTest::addColumn<bool>("tray");

    // A panel along the top edge that windows must leave free; the minimize
    // goes into it.
    QTest::newRow("minimized into a top panel's tray") << true;
    QTest::newRow("minimized, no tray") << false;
    // clang-format on
}

void TestFramedPlacement::broughtBackInsideTheUsableArea()
{
    QFETCH(bool, tray);

    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nFldChkBx7=1\n"));
    QVERIFY(writeFooterList(desktop));
    if (tray) {
        desktop.launch(QStringLiteral("trayer"),
                       {QStringLiteral("--edge"), QStringLiteral("top"),
                        QStringLiteral("--SetDockType"), QStringLiteral("true"),
                        QStringLiteral("--SetPartialStrut"), QStringLiteral("true")});
    }
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    // Dragged up to the screen's top edge and as tall as the screen allows.
    QVERIFY2(desktop.placeWindow(window, QPoint(100, 3), QSize(520, 740)),
             qPrintable(desktop.failure()));
    QVERIFY2(desktop.minimizeWindow(window), qPrintable(desktop.failure()));
    QVERIFY(RealDesktop::waitUntil(
        [&] { return desktop.windows(program, SettingsWindowTitle).isEmpty(); }));

    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QVERIFY2(desktop.waitForExit(second), qPrintable(desktop.failure()));
    QVERIFY2(!desktop.waitForWindow(program, SettingsWindowTitle).isEmpty(),
             qPrintable(desktop.failure()));
    QRect frame, usable;
    const bool inside = RealDesktop::waitUntil([&] {
        frame = desktop.frameGeometry(window);
        usable = desktop.workArea();
        return usable.contains(frame);
    });
    QVERIFY2(inside,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5,%6 %7x%8")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(usable.x())
                            .arg(usable.y())
                            .arg(usable.width())
                            .arg(usable.height())));

    // The exit stores where the frame is.
    QVERIFY2(desktop.closeWindow(window), qPrintable(desktop.failure()));
    QVERIFY2(desktop.waitForExit(program), qPrintable(desktop.failure()));
    const int storedTop =
        ProfileFile(settingsFile(desktop))
            .ReadString(QStringLiteral("Window"), QStringLiteral("Top"), QString())
            .toInt();
    QCOMPARE(storedTop, frame.top());
}

QTEST_GUILESS_MAIN(TestFramedPlacement)
#include "tst_framedplacement.moc"
