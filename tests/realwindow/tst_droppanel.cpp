// The drop panel under a real window manager: in move/resize mode it has a
// title bar to move it by and a border to size it, but nothing that
// minimizes or maximizes it, and it opens again where it was closed; a
// drag from another program reaches it through the X server.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/ProfileFile.h"

#include <QtTest>

namespace {

const QString PanelTitle = QStringLiteral("ZQ/Dropパネル");

// What the drag source printed, one line each: what happened, then when.
struct DragLog
{
    explicit DragLog(const QByteArray &output)
    {
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() < 2)
                continue;
            const double at = words[1].toDouble();
            if (words[0] == "asked")
                asked << at;
            else if (words[0] == "dropped")
                dropped = at;
            else
                answers[QString::fromLatin1(words[0])] = QString::fromLatin1(words.last());
        }
    }

    QList<double> asked; // each request for the list
    double dropped = -1; // when the drop went out; -1 when there was none
    // "entered", "moved" (the last move) and "finished": "accepted" or "refused"
    QMap<QString, QString> answers;
};

// ファイル(&F) > Dropパネル 表示(&D), once to close the panel, once to open it.
bool reopenPanel(RealDesktop &desktop, const QString &settings, const QProcess *program)
{
    const QStringList menuItem{QStringLiteral("alt+f"), QStringLiteral("d")};
    return desktop.typeKeys(settings, menuItem)
        && RealDesktop::waitUntil([&] { return desktop.windows(program, PanelTitle).isEmpty(); })
        && desktop.typeKeys(settings, menuItem);
}

} // namespace

class TestDropPanel : public QObject
{
    Q_OBJECT

private slots:
    void sizeablePanelHasNoMinimizeOrMaximize();
    void sizeablePanelOpensAgainWhereItWasClosed_data();
    void sizeablePanelOpensAgainWhereItWasClosed();
    void panelMappedWhereItStays_data();
    void panelMappedWhereItStays();
    void sizeablePanelFrameFitsInTheCorner_data();
    void sizeablePanelFrameFitsInTheCorner();
    void dragListIsFetchedOnceAtTheDrop_data();
    void dragListIsFetchedOnceAtTheDrop();
};

// The panel opens borderless; the move/resize action gives it a title bar.
// The window manager offers neither minimize nor maximize for it, and
// refuses both when asked: the panel stays as it was.
void TestDropPanel::sizeablePanelHasNoMinimizeOrMaximize()
{
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop,
                              "[Condition]\nDBox_Flg=1\nFldChkBx9=1\n"
                              "[Window]\nFormSizeable=0\n"
                              "[WindowFD]\nLeft=300\nTop=200\nWidth=150\nHeight=243\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString settings = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!settings.isEmpty(), qPrintable(desktop.failure()));
    QVERIFY2(!desktop.waitForWindow(program, PanelTitle).isEmpty(), qPrintable(desktop.failure()));

    // ファイル(&F) > Dropパネル 移動/サイズ変更 (&W); the action writes its mark at once.
    QVERIFY2(desktop.typeKeys(settings, {QStringLiteral("alt+f"), QStringLiteral("w")}),
             qPrintable(desktop.failure()));
    QVERIFY(RealDesktop::waitUntil([&] {
        return ProfileFile(settingsFile(desktop))
                   .ReadString(QStringLiteral("Window"), QStringLiteral("FormSizeable"), QString())
            == QLatin1String("1");
    }));
    QString panel;
    QVERIFY2(RealDesktop::waitUntil([&] {
                 panel = desktop.windows(program, PanelTitle).value(0);
                 // left, right, top, bottom: a title bar makes the top the thickest.
                 const QStringList frame =
                     desktop.windowProperty(panel, QStringLiteral("_NET_FRAME_EXTENTS"))
                         .split(QStringLiteral(", "));
                 return frame.size() == 4 && frame[2].toInt() > frame[3].toInt();
             }),
             "the sizeable panel gets no title bar");

    const QString allowed =
        desktop.windowProperty(panel, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    for (const char *action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE"})
        QVERIFY2(allowed.contains(QLatin1String(action)), qPrintable(allowed));
    for (const char *action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN"})
        QVERIFY2(!allowed.contains(QLatin1String(action)), qPrintable(allowed));

    QVERIFY2(desktop.maximizeWindow(panel), qPrintable(desktop.failure()));
    QVERIFY2(desktop.minimizeWindow(panel), qPrintable(desktop.failure()));
    // Both requests are answered before this one, which the window manager does carry out.
    QVERIFY2(desktop.typeKeys(settings, {QStringLiteral("shift")}), qPrintable(desktop.failure()));
    QCOMPARE(desktop.windowState(panel), QStringLiteral("Normal"));
    QVERIFY(!desktop.windowProperty(panel, QStringLiteral("_NET_WM_STATE"))
                 .contains(QLatin1String("MAXIMIZED")));
}

void TestDropPanel::sizeablePanelOpensAgainWhereItWasClosed_data()
{
    // clang-format off
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("frame"); // where the frame stands at every opening

    QTest::newRow("in the middle of the screen") << QPoint(600, 300) << QPoint(600, 300);
    QTest::newRow("at the top edge") << QPoint(600, 0) << QPoint(600, 0);
    // Its title bar on the screen, where the panel can be moved by it.
    QTest::newRow("stored above the top edge") << QPoint(600, -20) << QPoint(600, 0);
    // clang-format on
}

// Closed and opened again from the settings window's menu, the panel's frame
// stands where it stood, and the close stores that place.
void TestDropPanel::sizeablePanelOpensAgainWhereItWasClosed()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, frame);
    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop,
                              QStringLiteral("[Condition]\nDBox_Flg=1\nFldChkBx9=1\n"
                                             "[Window]\nFormSizeable=1\n"
                                             "[WindowFD]\nLeft=%1\nTop=%2\nWidth=150\nHeight=243\n")
                                  .arg(stored.x())
                                  .arg(stored.y())
                                  .toUtf8()));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString settings = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!settings.isEmpty(), qPrintable(desktop.failure()));

    // The frame's top-left corner once it stands at its place, or where it
    // stands at the deadline.
    const auto panelFrame = [&] {
        QPoint seen;
        RealDesktop::waitUntil([&] {
            const QString panel = desktop.windows(program, PanelTitle).value(0);
            seen = panel.isEmpty() ? QPoint() : desktop.frameGeometry(panel).topLeft();
            return seen == frame;
        });
        return seen;
    };
    QCOMPARE(panelFrame(), frame);
    for (int opening = 1; opening <= 3; ++opening) {
        QVERIFY2(reopenPanel(desktop, settings, program), qPrintable(desktop.failure()));
        QCOMPARE(panelFrame(), frame);
    }

    QVERIFY2(desktop.typeKeys(settings, {QStringLiteral("alt+f"), QStringLiteral("d")}),
             qPrintable(desktop.failure()));
    QVERIFY(RealDesktop::waitUntil([&] { return desktop.windows(program, PanelTitle).isEmpty(); }));
    const ProfileFile ini(settingsFile(desktop));
    QCOMPARE(
        QPoint(
            ini.ReadString(QStringLiteral("WindowFD"), QStringLiteral("Left"), QString()).toInt(),
            ini.ReadString(QStringLiteral("WindowFD"), QStringLiteral("Top"), QString()).toInt()),
        frame);
}

void TestDropPanel::panelMappedWhereItStays_data()
{
    QTest::addColumn<bool>("sizeable");

    QTest::newRow("sizeable") << true;
    QTest::newRow("borderless") << false;
}

// On a small screen the panel's first showing is mapped where it then
// stays, and a reopened panel comes back at the same place and size.
void TestDropPanel::panelMappedWhereItStays()
{
    QFETCH(bool, sizeable);
    RealDesktop desktop(QSize(1024, 600));
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(
        writeSettingsFile(desktop,
                          QStringLiteral("[Condition]\nDBox_Flg=1\nFldChkBx9=1\n"
                                         "[Window]\nFormSizeable=%1\n"
                                         "[WindowFD]\nLeft=300\nTop=200\nWidth=150\nHeight=243\n")
                              .arg(sizeable ? 1 : 0)
                              .toUtf8()));
    QVERIFY(writeFooterList(desktop));
    QVERIFY2(desktop.watchFrames(), qPrintable(desktop.failure()));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString settings = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!settings.isEmpty(), qPrintable(desktop.failure()));

    QRect first;
    for (int opening = 1; opening <= 2; ++opening) {
        QString panel;
        QRect frame;
        QVERIFY(RealDesktop::waitUntil([&] {
            panel = desktop.windows(program, PanelTitle).value(0);
            frame = panel.isEmpty() ? QRect() : desktop.frameGeometry(panel);
            return frame.topLeft() == QPoint(300, 200);
        }));
        // Settled once the settings window has answered keys typed after it.
        QVERIFY2(desktop.typeKeys(settings, {QStringLiteral("shift")}),
                 qPrintable(desktop.failure()));
        frame = desktop.frameGeometry(panel);
        if (opening == 1)
            first = frame;
        QCOMPARE(frame, first);
        QStringList seen;
        const QList<QPoint> places = desktop.framePlaces(panel);
        for (const QPoint &place : places)
            seen << QStringLiteral("%1,%2").arg(place.x()).arg(place.y());
        QVERIFY2(places.size() == 1, qPrintable(seen.join(QStringLiteral(" -> "))));
        QVERIFY2(reopenPanel(desktop, settings, program), qPrintable(desktop.failure()));
    }
}

void TestDropPanel::sizeablePanelFrameFitsInTheCorner_data()
{
    QTest::addColumn<RealDesktop::WindowManager>("manager");

    QTest::newRow("openbox") << RealDesktop::WindowManager::Openbox;
    QTest::newRow("icewm") << RealDesktop::WindowManager::IceWM;
}

// Stored reaching past the lower right corner, the sizeable panel opens with
// its whole frame, borders and title bar counted, in that corner of the part
// of the screen windows may use (above icewm's taskbar), and opens there again.
void TestDropPanel::sizeablePanelFrameFitsInTheCorner()
{
    QFETCH(RealDesktop::WindowManager, manager);
    RealDesktop desktop(QSize(1366, 768), manager);
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop,
                              "[Condition]\nDBox_Flg=1\nFldChkBx9=1\n"
                              "[Window]\nFormSizeable=1\n"
                              "[WindowFD]\nLeft=1250\nTop=560\nWidth=150\nHeight=243\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString settings = desktop.waitForWindow(program, SettingsWindowTitle);
    QVERIFY2(!settings.isEmpty(), qPrintable(desktop.failure()));

    for (int opening = 1; opening <= 2; ++opening) {
        QRect frame, usable;
        const bool inCorner = RealDesktop::waitUntil([&] {
            const QString panel = desktop.windows(program, PanelTitle).value(0);
            frame = panel.isEmpty() ? QRect() : desktop.frameGeometry(panel);
            usable = desktop.workArea();
            return frame.isValid() && frame.bottomRight() == usable.bottomRight();
        });
        QVERIFY2(inCorner,
                 qPrintable(QStringLiteral("opening %1: frame %2,%3 %4x%5 in %6x%7")
                                .arg(opening)
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(usable.width())
                                .arg(usable.height())));
        QVERIFY2(reopenPanel(desktop, settings, program), qPrintable(desktop.failure()));
    }
}

void TestDropPanel::dragListIsFetchedOnceAtTheDrop_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("type");       // what the drag offers
    QTest::addColumn<QStringList>("uris");      // "file:" ones name files of the test's folder
    QTest::addColumn<QString>("entered");       // the panel's answer to the drag's entry
    QTest::addColumn<QString>("finished");      // and to its drop ("" when none came)
    QTest::addColumn<QStringList>("folder");    // the test's folder afterwards

    QTest::newRow("local files") << QByteArray("text/uri-list") << QStringList{"file:a.txt", "file:b.txt"}
                                 << "accepted" << "accepted" << QStringList{"a_bak.txt", "b_bak.txt"};
    QTest::newRow("no local file") << QByteArray("text/uri-list")
                                   << QStringList{"https://example.org/a.txt", "https://example.org/b.txt"}
                                   << "accepted" << "refused" << QStringList{"a.txt", "b.txt"};
    QTest::newRow("no file list offered") << QByteArray("text/plain") << QStringList{"file:a.txt"}
                                          << "refused" << "" << QStringList{"a.txt", "b.txt"};
    // clang-format on
}

// A drag from another program over area 9 (add "_bak"): the panel decides
// from the offered types alone as the drag enters and moves, and asks the
// drag's source for the list once, at the drop; a list with no local file
// is refused there and touches nothing.
void TestDropPanel::dragListIsFetchedOnceAtTheDrop()
{
    QFETCH(QByteArray, type);
    QFETCH(QStringList, uris);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    for (const char *name : {"a.txt", "b.txt"}) {
        QFile file(files.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QByteArray list;
    for (const QString &uri : std::as_const(uris)) {
        list += uri.startsWith(QLatin1String("file:"))
            ? QUrl::fromLocalFile(files.filePath(uri.mid(5))).toEncoded()
            : uri.toUtf8();
        list += "\r\n";
    }
    const QString listFile = files.filePath(QStringLiteral("dragged.list"));
    {
        QFile file(listFile);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(list) == list.size());
    }

    RealDesktop desktop;
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    QVERIFY(writeSettingsFile(desktop,
                              "[Condition]\nDBox_Flg=1\nFldChkBx9=1\nFTCmbBx2=_bak\n"
                              "[WindowFD]\nLeft=300\nTop=200\nWidth=150\nHeight=243\n"));
    QVERIFY(writeFooterList(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE));
    const QString panel = desktop.waitForWindow(program, PanelTitle);
    QVERIFY2(!panel.isEmpty(), qPrintable(desktop.failure()));

    // Area 9 is the only one shown: it fills the top of the panel.
    QProcess source;
    source.setProcessEnvironment(desktop.environment());
    source.start(
        QStringLiteral(VANTIRO_DRAGSOURCE),
        {panel, QStringLiteral("75"), QStringLiteral("15"), listFile, QString::fromLatin1(type)});
    QVERIFY2(source.waitForFinished(RealDesktop::DefaultTimeoutMs),
             "the drag did not come to an end");
    QVERIFY2(source.exitCode() == 0, source.readAllStandardError().constData());
    const DragLog log(source.readAllStandardOutput());

    QTEST(log.answers.value(QStringLiteral("entered")), "entered");
    QTEST(log.answers.value(QStringLiteral("moved")), "entered");
    QTEST(log.answers.value(QStringLiteral("finished")), "finished");
    if (log.dropped < 0) {
        QCOMPARE(log.asked, QList<double>());
    } else {
        QCOMPARE(log.asked.size(), 1);
        QVERIFY2(log.asked.first() > log.dropped, "the list was asked for before the drop");
    }
    QFETCH(QStringList, folder);
    folder << QStringLiteral("dragged.list");
    folder.sort();
    const auto names = [&] { return QDir(files.path()).entryList(QDir::Files, QDir::Name); };
    RealDesktop::waitUntil([&] { return names() == folder; });
    QCOMPARE(names(), folder);
}

QTEST_GUILESS_MAIN(TestDropPanel)
#include "tst_droppanel.moc"
