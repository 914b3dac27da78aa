// The settings window as the program shows it at a start, under window
// managers with and without side borders: it appears at its place and size
// and stays there, its whole frame inside the part of the screen windows may
// use, and a window the user left at the screen's lower right corner comes
// back exactly there.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

using WindowManager = RealDesktop::WindowManager;

namespace {

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestSettingsWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void shownWhereItStays_data();
    void shownWhereItStays();
    void cornerPlaceComesBack_data();
    void cornerPlaceComesBack();

private:
    // Starts the program on the desktop and waits for its settings window.
    QString startProgram(RealDesktop &desktop, QProcess *&program);
};

QString TestSettingsWindowFrame::startProgram(RealDesktop &desktop, QProcess *&program)
{
    program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    return desktop.waitForWindow(program, SettingsWindowTitle);
}

void TestSettingsWindowFrame::shownWhereItStays_data()
{
    // clang-format off
    QTest::addColumn<WindowManager>("manager");
    QTest::addColumn<QByteArray>("settings");

    for (const auto &[manager, name] : {std::pair{WindowManager::Openbox, "openbox"},
                                        std::pair{WindowManager::IceWM, "icewm"}}) {
        QTest::addRow("%s, first start", name) << manager << QByteArray();
        QTest::addRow("%s, stored past the lower right corner", name)
            << manager << QByteArray("[Window]\nLeft=1200\nTop=600\nWidth=400\nHeight=620\n");
    }
    // clang-format on
}

void TestSettingsWindowFrame::shownWhereItStays()
{
    QFETCH(WindowManager, manager);
    QFETCH(QByteArray, settings);

    RealDesktop desktop(QSize(1366, 768), manager);
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    settingsFolder(desktop);
    if (!settings.isEmpty())
        QVERIFY(writeSettingsFile(desktop, settings));
    QProcess *program = nullptr;
    const QString window = startProgram(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    // Watched from its first sighting until a second start has been handled
    // by the program, which by then has handled what came before.
    const QRect first = desktop.frameGeometry(window);
    QStringList seen{describe(first)};
    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QDeadlineTimer deadline(RealDesktop::DefaultTimeoutMs);
    while (second->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        const QRect now = desktop.frameGeometry(window);
        if (now.isValid() && describe(now) != seen.last())
            seen << describe(now);
        second->waitForFinished(20);
    }
    QVERIFY2(desktop.waitForExit(second, 0), qPrintable(desktop.failure()));
    const QRect settled = desktop.frameGeometry(window);
    if (describe(settled) != seen.last())
        seen << describe(settled);
    QVERIFY2(seen.size() == 1, qPrintable(seen.join(QStringLiteral(" -> "))));
    const QRect usable = desktop.workArea();
    QVERIFY2(usable.contains(settled),
             qPrintable(describe(settled) + QStringLiteral(" outside ") + describe(usable)));
}

void TestSettingsWindowFrame::cornerPlaceComesBack_data()
{
    QTest::addColumn<WindowManager>("manager");

    QTest::newRow("openbox") << WindowManager::Openbox;
    QTest::newRow("icewm") << WindowManager::IceWM;
}

void TestSettingsWindowFrame::cornerPlaceComesBack()
{
    QFETCH(WindowManager, manager);

    RealDesktop desktop(QSize(1366, 768), manager);
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Window]\nLeft=100\nTop=50\nWidth=400\nHeight=620\n"));
    QProcess *program = nullptr;
    QString window = startProgram(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));

    // The frame dragged into the lower right corner of the usable area.
    const QRect usable = desktop.workArea();
    QRect frame;
    QVERIFY(RealDesktop::waitUntil([&] {
        frame = desktop.frameGeometry(window);
        return frame.isValid();
    }));
    const QPoint corner(usable.right() + 1 - frame.width(), usable.bottom() + 1 - frame.height());
    QVERIFY2(desktop.placeWindow(window, corner, QSize(400, 620)), qPrintable(desktop.failure()));
    QRect placed;
    QVERIFY2(RealDesktop::waitUntil([&] {
                 placed = desktop.frameGeometry(window);
                 return placed.topLeft() == corner;
             }),
             qPrintable(describe(placed)));
    QVERIFY2(desktop.closeWindow(window), qPrintable(desktop.failure()));
    QVERIFY2(desktop.waitForExit(program), qPrintable(desktop.failure()));

    window = startProgram(desktop, program);
    QVERIFY2(!window.isEmpty(), qPrintable(desktop.failure()));
    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    QVERIFY2(desktop.waitForExit(second), qPrintable(desktop.failure()));
    QCOMPARE(describe(desktop.frameGeometry(window)), describe(placed));
}

QTEST_GUILESS_MAIN(TestSettingsWindowFrame)
#include "tst_settingswindowframe.moc"
