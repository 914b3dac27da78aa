// The settings window on the usable area of a 1366x768 screen with a bottom
// taskbar: 1366x728 at 100 % and 1093x582 at 125 %, here as two screens side
// by side. The window fits the one it starts on, keeps its status bar there
// and lets its pages scroll.
#include "tst_qorvfmainfixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryFile>

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void windowFitsItsScreen_data();
    void windowFitsItsScreen();
};

void TestScreenFit::windowFitsItsScreen_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QRect>("screen");

    const QRect at100(0, 0, 1366, 728);
    const QRect at125(1366, 0, 1093, 582);
    QTest::newRow("100 %, default place") << QByteArray() << at100;
    QTest::newRow("100 %, stored below the screen") << QByteArray("Left=100\nTop=2000\nWidth=340\nHeight=600\n") << at100;
    QTest::newRow("125 %, default height") << QByteArray("Left=1500\nTop=150\n") << at125;
    QTest::newRow("125 %, stored taller") << QByteArray("Left=1500\nTop=10\nWidth=340\nHeight=1500\n") << at125;
    // clang-format on
}

void TestScreenFit::windowFitsItsScreen()
{
    QFETCH(QByteArray, window);
    QFETCH(QRect, screen);
    MainWindowFixture fixture;
    fixture.writeIni("[Window]\n" + window);
    auto w = fixture.create();
    w->showAtStart(true);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    QCOMPARE(w->screen()->availableGeometry(), screen);
    QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(QDebug::toString(w->frameGeometry())));
    QVERIFY(w->minimumHeight() <= screen.height());
    const QStatusBar *statusBar = w->statusBar();
    QVERIFY(screen.contains(QRect(statusBar->mapToGlobal(QPoint(0, 0)), statusBar->size())));
    // Whatever the pages do not show is reachable by scrolling.
    const auto *pages = control<QScrollArea>(*w, "PagesScrollArea");
    QVERIFY(pages);
    const QWidget *content = pages->widget();
    QCOMPARE(pages->verticalScrollBar()->maximum(),
             qMax(0, content->minimumSizeHint().height() - pages->viewport()->height()));
}

int main(int argc, char *argv[])
{
    // Two offscreen screens in place of the one default screen.
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [
        {"name": "at100", "x": 0, "y": 0, "width": 1366, "height": 728, "logicalDpi": 96},
        {"name": "at125", "x": 1366, "y": 0, "width": 1093, "height": 582, "logicalDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
