// The About box and the program's message boxes under a real window manager:
// their title bars offer no minimize or maximize, so a box can neither hide
// itself nor take the settings window it blocks with it.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include <QtTest>

namespace {

const QString PanelTitle = QStringLiteral("ZQ/Dropパネル");

} // namespace

class TestDialogBorders : public QObject
{
    Q_OBJECT

private slots:
    void boxCannotBeMinimized_data();
    void boxCannotBeMinimized();
};

void TestDialogBorders::boxCannotBeMinimized_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("keys"); // typed into the settings window to open the box
    QTest::addColumn<QString>("title");

    // ヘルプ(&H) > バージョン情報(&A)
    QTest::newRow("About box") << QStringList{"alt+h", "a"} << "製品バージョン";
    // ファイル(&F) > プログラム終了(&X) with the panel open: the exit question.
    QTest::newRow("message box") << QStringList{"alt+f", "x"} << MessageBoxTitle;
    // clang-format on
}

void TestDialogBorders::boxCannotBeMinimized()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, title);
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop, "[Condition]\nDBox_Flg=1\nFldChkBx9=1\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString settings = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!settings.isEmpty(), qPrintable(desktop.failure()));
    const QString panel = desktop.waitForWindow(program, PanelTitle);
    QVERIFY2(!panel.isEmpty(), qPrintable(desktop.failure()));

    QVERIFY2(desktop.typeKeys(settings, keys), qPrintable(desktop.failure()));
    const QString box = desktop.waitForWindow(program, title);
    QVERIFY2(!box.isEmpty(), qPrintable(desktop.failure()));
    QString allowed;
    QVERIFY(RealDesktop::waitUntil([&] {
        allowed = desktop.windowProperty(box, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
        return allowed.contains(QLatin1String("_NET_WM_ACTION_CLOSE"));
    }));
    for (const char *action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"})
        QVERIFY2(!allowed.contains(QLatin1String(action)), qPrintable(allowed));

    QVERIFY2(desktop.minimizeWindow(box), qPrintable(desktop.failure()));
    // The window manager answers requests in turn: once the panel has moved,
    // the minimize has been answered.
    QVERIFY2(desktop.moveWindow(panel, QPoint(400, 400)), qPrintable(desktop.failure()));
    QCOMPARE(desktop.windowState(box), QStringLiteral("Normal"));
    QCOMPARE(desktop.windowState(settings), QStringLiteral("Normal"));

    // Still a box that takes the keyboard: Esc closes it, and the settings
    // window stays on the screen.
    QVERIFY2(desktop.typeKeys(box, {QStringLiteral("Escape")}), qPrintable(desktop.failure()));
    QVERIFY(RealDesktop::waitUntil([&] { return desktop.windows(program, title).isEmpty(); }));
    QCOMPARE(desktop.windowState(settings), QStringLiteral("Normal"));
}

QTEST_GUILESS_MAIN(TestDialogBorders)
#include "tst_dialogborders.moc"
