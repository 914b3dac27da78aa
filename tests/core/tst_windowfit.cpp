// A window fitted into the usable area of a 1366x768 screen with a 40-pixel
// taskbar at the bottom, at 100 % and at 125 % scaling (where the same screen
// is 1093x614 with a 32-pixel taskbar to the program).
#include "platform/WindowPlacement.h"

#include <QtTest>

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void fitVertically_data();
    void fitVertically();
};

void TestWindowFit::fitVertically_data()
{
    // clang-format off
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("fitted");
    QTest::addColumn<int>("minimumHeight");

    const QRect at100(0, 0, 1366, 728);
    const QRect at125(0, 0, 1093, 582);
    // Frame: 30 above (title bar), 4 below; the designed minimum height is
    // 600. A window is given by its frame's top-left and its client size.
    QTest::newRow("100 %: fits where it is") << at100 << QRect(150, 60, 340, 600) << QRect(150, 60, 340, 600) << 600;
    QTest::newRow("100 %: default place runs past the taskbar")
        << at100 << QRect(150, 150, 340, 600) << QRect(150, 94, 340, 600) << 600;
    QTest::newRow("100 %: stored below the screen") << at100 << QRect(150, 2000, 340, 600)
                                                   << QRect(150, 94, 340, 600) << 600;
    QTest::newRow("100 %: stored above the screen") << at100 << QRect(150, -500, 340, 600)
                                                   << QRect(150, 0, 340, 600) << 600;
    QTest::newRow("100 %: taller than the area") << at100 << QRect(150, 30, 340, 900) << QRect(150, 0, 340, 694)
                                                << 600;
    QTest::newRow("125 %: the minimum gives way") << at125 << QRect(150, 150, 340, 600)
                                                 << QRect(150, 0, 340, 548) << 548;
    QTest::newRow("area below a top panel") << QRect(0, 40, 1366, 728) << QRect(10, 0, 340, 600)
                                           << QRect(10, 40, 340, 600) << 600;
    // clang-format on
}

void TestWindowFit::fitVertically()
{
    QFETCH(QRect, available);
    QFETCH(QRect, geometry);
    QFETCH(QRect, fitted);
    QFETCH(int, minimumHeight);

    const VerticalFit fit = ::fitVertically(geometry, 600, QMargins(4, 30, 4, 4), available);

    QCOMPARE(fit.window, fitted);
    QCOMPARE(fit.minimumHeight, minimumHeight);
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
