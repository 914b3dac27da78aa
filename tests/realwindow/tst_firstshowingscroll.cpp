// The settings window's first showing with no stored size on a screen that
// leaves it a little less than its pages need once its whole frame is
// counted: its pages scroll, so it takes the width of their scroll bar too
// and no page is cut at its side.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

namespace {

struct Shown
{
    QRect client;
    QRect frame;
};

// The settings window at the first start on a fresh desktop of that size,
// once a second start has been handled.
Shown firstShowing(const QSize &screen)
{
    RealDesktop desktop(screen);
    if (!desktop.start())
        return {};
    settingsFolder(desktop);
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString window = desktop.waitForWindow(program, SettingsWindowTitle);
    if (window.isEmpty())
        return {};
    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    desktop.waitForExit(second);
    return {desktop.clientGeometry(window), desktop.frameGeometry(window)};
}

} // namespace

class TestFirstShowingScroll : public QObject
{
    Q_OBJECT

private slots:
    void scrollingPagesTakeTheirScrollBar_data();
    void scrollingPagesTakeTheirScrollBar();
};

void TestFirstShowingScroll::scrollingPagesTakeTheirScrollBar_data()
{
    // Pixels the screen lacks for the whole frame; -1: as many as the bottom border.
    QTest::addColumn<int>("lacking");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("room for the whole frame") << 0 << false;
    QTest::newRow("one pixel short") << 1 << true;
    QTest::newRow("short by the bottom border") << -1 << true;
}

void TestFirstShowingScroll::scrollingPagesTakeTheirScrollBar()
{
    QFETCH(int, lacking);
    QFETCH(bool, scrolls);

    // On a screen with room to spare the window is as large as its pages.
    const Shown roomy = firstShowing(QSize(1366, 1000));
    QVERIFY(roomy.client.isValid() && roomy.frame.isValid());
    const int bottomBorder = roomy.frame.bottom() - roomy.client.bottom();
    QVERIFY(bottomBorder > 0);
    const int needed = roomy.frame.height();
    const int height = needed - (lacking < 0 ? bottomBorder : lacking);

    const Shown tight = firstShowing(QSize(1366, height));
    QVERIFY(tight.client.isValid());
    const QString sizes = QStringLiteral("%1x%2 on a screen %3 high, %4x%5 with room")
                              .arg(tight.client.width())
                              .arg(tight.client.height())
                              .arg(height)
                              .arg(roomy.client.width())
                              .arg(roomy.client.height());
    QVERIFY2(tight.frame.height() <= height, qPrintable(sizes));
    if (scrolls)
        QVERIFY2(tight.client.width() > roomy.client.width(), qPrintable(sizes));
    else
        QVERIFY2(tight.client.size() == roomy.client.size(), qPrintable(sizes));
}

QTEST_GUILESS_MAIN(TestFirstShowingScroll)
#include "tst_firstshowingscroll.moc"
