/*
 * Tests the property window TFPrptyFrm and the FilePropertyCheck call that opens and fills the
 * shared window FPrptyFrm. Before each test, init points the shared settings at a fresh temporary
 * folder and installs a recording notifier. After it, cleanup deletes the window and runs deferred
 * deletes, so no window carries into the next test. The tests cover placement read from the
 * settings file and its clamping to the screen, labels that fit in both languages and every visual
 * style, the pdfinfo lookup, and the report counter across reports and reopening. They also cover
 * closing when the settings cannot be written, reports re-entered through a callback reader, and
 * copying escaped text.
 */
#include "properties/FPrpty.h"
#include "properties/FilePropertyCheck.h"
#include "platform/WindowPlacement.h"
#include "platform/gui/VisualStyle.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsFileRead.h"
#include "settings/SharedState.h"

#include "RecordingNotifier.h"
#include "../core/tst_shelllink_writer.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTranslator>

#include <climits>
#include <functional>
#include <memory>

namespace {

// A report reader that hands each pass to a supplied function, so a test can act at the moment the
// window reads, for instance close it or start another report.
class CallbackReader : public ReportReader
{
public:
    explicit CallbackReader(std::function<void(ReportPass &)> callback)
        : m_callback(std::move(callback))
    {}
    void read(ReportPass &pass) override { m_callback(pass); }

private:
    std::function<void(ReportPass &)> m_callback;
};

// Text of the counter field Edit1; it dereferences FPrptyFrm and the found child directly, so a
// window must be open.
QString counter()
{
    return FPrptyFrm->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text();
}

// The memo's text with one entry per line; a trailing line break would add an empty last entry.
QStringList memoLines()
{
    return FPrptyFrm->findChild<QPlainTextEdit *>(QStringLiteral("JvMemo1"))
        ->toPlainText()
        .split(QLatin1Char('\n'));
}

// Only the memo lines that hold the name label, which gives one entry per report.
QStringList reportedNames()
{
    return memoLines().filter(QStringLiteral("ファイル名："));
}

// Destroys the windows whose deletion was deferred; tests pair this with QPointer to see whether a
// closed window is really gone.
void freeClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window as built in Japanese or, with the program's English texts, in English.
std::unique_ptr<TFPrptyFrm> windowIn(bool english)
{
    // The translator is local, so it is installed only while the constructor runs; the window
    // takes its texts then, and later windows stay in Japanese. A failed load returns nullptr,
    // which the callers turn into a failure through QVERIFY.
    QTranslator englishTexts;
    if (english) {
        if (!englishTexts.load(QStringLiteral(VANTIRO_ENGLISH_TEXTS)))
            return nullptr;
        QCoreApplication::installTranslator(&englishTexts);
    }
    auto window = std::make_unique<TFPrptyFrm>();
    // Also reached when nothing was installed; Qt then just returns false.
    QCoreApplication::removeTranslator(&englishTexts);
    return window;
}

} // namespace

class TestFPrpty : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void placementClampWithExtremeEdges_data();
    void placementClampWithExtremeEdges();
    void pdfToolLookup_data();
    void pdfToolLookup();
    void counterLabelShowsWhole_data();
    void counterLabelShowsWhole();
    void adviceShowsWhole_data();
    void adviceShowsWhole();
    void counterAcrossReportsAndReopen();
    void failedPlacementWriteKeepsTheWindowOpen();
    void placementTooLargeToWriteLetsTheWindowClose();
    void closeWhileAReportIsWritten();
    void reportStartedDuringAnother();
    void copyGivesTheTrueText_data();
    void copyGivesTheTrueText();

private:
    // Absolute path of a name inside this test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void makeFile(const QString &name, const QByteArray &bytes = "text");

    // Recreated in init, so each test starts with an empty folder for the settings file and the
    // files it checks.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects the messages the window would show the user; cleared in init and checked by the
    // close tests.
    RecordingNotifier m_notifier;
};

void TestFPrpty::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The settings file and AppPath both lie in the temporary folder; AppPath ends in a slash, and
    // pdfToolLookup builds its xpdf folder under it.
    sharedState().IniFilePath = path(QStringLiteral("Vantiro.ini"));
    sharedState().AppPath = m_dir->path() + QLatin1Char('/');
    sharedState().LangNum = 0;
    m_notifier.shown.clear();
    setPropertyWindowNotifier(&m_notifier);
}

void TestFPrpty::cleanup()
{
    // Deleting a null pointer does nothing, so this also holds for tests that never opened a
    // window.
    delete FPrptyFrm;
    freeClosedWindows();
    setPropertyWindowNotifier(nullptr);
}

// A QVERIFY failure here returns only from this helper, not from the calling test; the file is
// closed when the QFile goes out of scope.
void TestFPrpty::makeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestFPrpty::placement_data()
{
    // clang-format off
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QRect>("expected");

    // right is the first x coordinate past the whole virtual desktop.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const int right = desktop.left() + desktop.width();
    // With no settings file the window takes its defaults: 50,50 and 300 by 600.
    QTest::newRow("no settings") << QString() << QRect(50, 50, 300, 600);
    QTest::newRow("inside the desktop") << QStringLiteral("Left=100\nTop=120\nWidth=400\nHeight=500")
                                        << QRect(100, 120, 400, 500);
    // A left edge 500 px off the desktop is pulled back to desktop.left(), while a negative top is
    // kept as stored.
    QTest::newRow("left of the desktop; the top edge is kept")
        << QStringLiteral("Left=%1\nTop=-40").arg(desktop.left() - 500) << QRect(desktop.left(), -40, 300, 600);
    // The designed width of 300 decides, not the stored 500.
    QTest::newRow("past the right edge")
        << QStringLiteral("Left=%1\nWidth=500").arg(right - 100) << QRect(right - 300, 50, 500, 600);
    // A stored 10 by 10 is raised to the least size, 300 by 298.
    QTest::newRow("smaller than the least size") << QStringLiteral("Width=10\nHeight=10") << QRect(50, 50, 300, 298);
    // Values that fail to parse fall back to the defaults one by one, giving the same rectangle as
    // no settings.
    QTest::newRow("values that are no numbers") << QStringLiteral("Left=abc\nTop=\nWidth=wide") << QRect(50, 50, 300, 600);
    // clang-format on
}

void TestFPrpty::placement()
{
    QFETCH(QString, stored);
    QFETCH(QRect, expected);

    // The empty row writes no file at all, so the window finds no settings.
    if (!stored.isEmpty()) {
        QFile ini(sharedState().IniFilePath);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[WindowPC]\n%1\n").arg(stored).toUtf8());
    }
    // The placement is read in the constructor; the window is never shown.
    TFPrptyFrm window;
    QCOMPARE(QRect(window.pos(), window.size()), expected);
}

void TestFPrpty::counterLabelShowsWhole_data()
{
    QTest::addColumn<bool>("english");

    QTest::newRow("Japanese") << false;
    QTest::newRow("English") << true;
}

// At the default width, which is also the least one.
void TestFPrpty::counterLabelShowsWhole()
{
    QFETCH(bool, english);
    const std::unique_ptr<TFPrptyFrm> built = windowIn(english);
    QVERIFY(built);
    TFPrptyFrm &window = *built;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.width(), 300);

    const auto *label = window.findChild<QLabel *>(QStringLiteral("Label1"));
    // The prefix proves the English texts really loaded, so a failed translation cannot pass as a
    // second Japanese run.
    QCOMPARE(label->text().startsWith(QStringLiteral("Property")), english);
    // The label's rectangle in window coordinates must lie wholly inside the window.
    const QRect shown(label->mapTo(&window, QPoint(0, 0)), label->size());
    QVERIFY2(window.rect().contains(shown), qPrintable(QDebug::toString(shown)));
    // The text's one-line width must fit the contents rectangle, or part of it would be clipped.
    const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
    QVERIFY2(textWidth <= label->contentsRect().width(),
             qPrintable(QStringLiteral("text %1 px in %2 px")
                            .arg(textWidth)
                            .arg(label->contentsRect().width())));
}

void TestFPrpty::adviceShowsWhole_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("english");

    // Styles 0 to 4, each in both languages: ten rows.
    for (int style = 0; style < 5; ++style) {
        QTest::addRow("%s, Japanese", qPrintable(VisualStyle::name(style))) << style << false;
        QTest::addRow("%s, English", qPrintable(VisualStyle::name(style))) << style << true;
    }
}

// At the default size every line of the advice is on the screen, the last
// one too, with nothing cut at the area's lower edge.
void TestFPrpty::adviceShowsWhole()
{
    QFETCH(int, style);
    QFETCH(bool, english);
    QVERIFY(VisualStyle::apply(style));
    // Restores style 0 even when a QVERIFY leaves the test early.
    const auto styleBack = qScopeGuard([] { VisualStyle::apply(0); });
    const std::unique_ptr<TFPrptyFrm> built = windowIn(english);
    QVERIFY(built);
    TFPrptyFrm &window = *built;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(300, 600));

    const auto *advice = window.findChild<QLabel *>(QStringLiteral("Label2"));
    // The English advice text begins with '['; the Japanese one does not.
    QCOMPARE(advice->text().startsWith(QLatin1Char('[')), english);
    const QRect shown(advice->mapTo(&window, QPoint(0, 0)), advice->size());
    QVERIFY2(window.rect().contains(shown), qPrintable(QDebug::toString(shown)));
    // heightForWidth gives the height the wrapped text needs at the label's present width.
    const int textHeight = advice->heightForWidth(advice->width());
    QVERIFY2(textHeight <= advice->height(),
             qPrintable(
                 QStringLiteral("text %1 px high in %2 px").arg(textHeight).arg(advice->height())));
}

void TestFPrpty::placementClampWithExtremeEdges_data()
{
    // clang-format off
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("expected");

    // With width 300 on a screen from 0 to 1920, the largest allowed left is 1920 − 300 = 1620.
    QTest::newRow("exactly at the left edge") << 0 << 0;
    QTest::newRow("ending exactly at the right edge") << 1620 << 1620;
    QTest::newRow("one pixel past the right edge") << 1621 << 1620;
    // INT_MAX must clamp to 1620 without overflowing when the width is added to it.
    QTest::newRow("largest stored value") << INT_MAX << 1620;
    QTest::newRow("smallest stored value") << INT_MIN << 0;
    // clang-format on
}

void TestFPrpty::placementClampWithExtremeEdges()
{
    QFETCH(int, left);
    QFETCH(int, expected);
    // The arguments are the left edge, the window width 300, and the screen's left 0 and width
    // 1920.
    QCOMPARE(clampLeftToScreen(left, 300, 0, 1920), expected);
}

void TestFPrpty::pdfToolLookup_data()
{
    // clang-format off
    QTest::addColumn<QString>("make");
    QTest::addColumn<bool>("exists");

    QTest::newRow("tool present") << QStringLiteral("file") << true;
    QTest::newRow("link to the tool") << QStringLiteral("link") << true;
    QTest::newRow("a folder of that name") << QStringLiteral("folder") << false;
    QTest::newRow("nothing there") << QString() << false;
    // clang-format on
}

void TestFPrpty::pdfToolLookup()
{
    QFETCH(QString, make);
    QFETCH(bool, exists);

    // The xpdf folder is made in every row, so only the entry inside it differs.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("xpdf")));
    if (make == QLatin1String("file")) {
        makeFile(QStringLiteral("xpdf/pdfinfo"));
    } else if (make == QLatin1String("link")) {
        makeFile(QStringLiteral("real-pdfinfo"));
        // The stored tool is a link to a real file elsewhere in the folder.
        QVERIFY(QFile::link(path(QStringLiteral("real-pdfinfo")),
                            path(QStringLiteral("xpdf/pdfinfo"))));
    } else if (make == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("xpdf/pdfinfo")));
    }
    // Preset to the opposite value, so the comparison proves that the constructor sets it.
    PdfInfoExists = !exists;
    TFPrptyFrm window;
    QCOMPARE(PdfInfoExists, exists);
}

void TestFPrpty::counterAcrossReportsAndReopen()
{
    makeFile(QStringLiteral("a.txt"));
    makeFile(QStringLiteral("b.txt"));
    LinkSpec link;
    link.target = path(QStringLiteral("a.txt"));
    // The shortcut file points at a.txt.
    makeFile(QStringLiteral("a.lnk"), shellLinkBytes(link));

    // No window exists until the first check creates it, shown and kept on top.
    QVERIFY(!PropertyWindowOpen());
    FilePropertyCheck(path(QStringLiteral("a.txt")));
    QVERIFY(PropertyWindowOpen());
    QVERIFY(FPrptyFrm->isVisible());
    QVERIFY(FPrptyFrm->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(counter(), QStringLiteral("1"));
    QCOMPARE(memoLines().size(), 11);
    QCOMPARE(memoLines().at(1), QStringLiteral("ファイル名：a.txt"));

    TFPrptyFrm *first = FPrptyFrm;
    FilePropertyCheck(path(QStringLiteral("b.txt")));
    // A second check reuses the open window and appends to its memo.
    QCOMPARE(FPrptyFrm, first);
    QCOMPARE(counter(), QStringLiteral("2"));
    QCOMPARE(
        reportedNames(),
        (QStringList{QStringLiteral("ファイル名：a.txt"), QStringLiteral("ファイル名：b.txt")}));

    // A shortcut and its target count as one file.
    FilePropertyCheck(path(QStringLiteral("a.lnk")));
    QCOMPARE(counter(), QStringLiteral("3"));

    // A vanished file is reported as such; the field keeps the last complete count.
    FilePropertyCheck(path(QStringLiteral("gone.txt")));
    // CheckCount counts the missing file, making 4, while the field still shows 3.
    QCOMPARE(CheckCount, 4);
    QCOMPARE(counter(), QStringLiteral("3"));
    QCOMPARE(memoLines().last(),
             QStringLiteral("  ファイルが見つかりません：") + path(QStringLiteral("gone.txt")));
    FilePropertyCheck(path(QStringLiteral("b.txt")));
    QCOMPARE(counter(), QStringLiteral("5"));

    // The window's placement is written to the settings file on close; the QPointer shows that the
    // window is destroyed once deferred deletes run.
    FPrptyFrm->move(70, 80);
    FPrptyFrm->resize(420, 510);
    const QRect placed(FPrptyFrm->pos(), FPrptyFrm->size());
    QPointer<TFPrptyFrm> closed = FPrptyFrm;
    ClosePropertyWindow();
    QVERIFY(!PropertyWindowOpen());
    freeClosedWindows();
    QVERIFY(closed.isNull());
    const ProfileFile ini(sharedState().IniFilePath);
    QCOMPARE(QRect(ini.ReadInteger(QStringLiteral("WindowPC"), QStringLiteral("Left"), 0),
                   ini.ReadInteger(QStringLiteral("WindowPC"), QStringLiteral("Top"), 0),
                   ini.ReadInteger(QStringLiteral("WindowPC"), QStringLiteral("Width"), 0),
                   ini.ReadInteger(QStringLiteral("WindowPC"), QStringLiteral("Height"), 0)),
             placed);

    // Reopening builds a new window: the counter starts again at 1, the memo holds only b.txt, and
    // the placement comes back from the settings.
    FilePropertyCheck(path(QStringLiteral("b.txt")));
    QCOMPARE(counter(), QStringLiteral("1"));
    QCOMPARE(reportedNames(), QStringList{QStringLiteral("ファイル名：b.txt")});
    QCOMPARE(QRect(FPrptyFrm->pos(), FPrptyFrm->size()), placed);
    // No message was shown during the whole sequence.
    QVERIFY(m_notifier.shown.isEmpty());
}

void TestFPrpty::failedPlacementWriteKeepsTheWindowOpen()
{
    // A folder that does not exist, so writing the placement fails.
    sharedState().IniFilePath = path(QStringLiteral("no such folder/Vantiro.ini"));
    makeFile(QStringLiteral("a.txt"));
    FilePropertyCheck(path(QStringLiteral("a.txt")));

    ClosePropertyWindow();
    // The failed write leaves the window open and gives exactly one error message.
    QVERIFY(PropertyWindowOpen());
    QCOMPARE(m_notifier.shown.size(), 1);
    QCOMPARE(m_notifier.shown.first().kind, RecordingNotifier::Error);
    QCOMPARE(m_notifier.shown.first().text, ProfileWriteError(sharedState().IniFilePath).text(0));

    // Once the settings can be written the window closes as usual.
    sharedState().IniFilePath = path(QStringLiteral("Vantiro.ini"));
    ClosePropertyWindow();
    QVERIFY(!PropertyWindowOpen());
}

// A settings file read at the limit, exactly 1 MB, that the placement would
// make larger: said once, the file left as it was, and every close goes
// through.
void TestFPrpty::placementTooLargeToWriteLetsTheWindowClose()
{
    QByteArray before = "[WindowPC]\nLeft=10\n;";
    // The filler count is the limit minus the header and minus 1, and the final '\n' fills that 1,
    // so the file is exactly MaxSettingsFileBytes long.
    before += QByteArray(MaxSettingsFileBytes - before.size() - 1, 'x') + '\n';
    makeFile(QStringLiteral("Vantiro.ini"), before);
    makeFile(QStringLiteral("a.txt"));

    // Two open and close rounds, yet only one message is expected in all, so the second close
    // stays silent.
    for (int window = 1; window <= 2; ++window) {
        FilePropertyCheck(path(QStringLiteral("a.txt")));
        ClosePropertyWindow();
        QVERIFY(!PropertyWindowOpen());
    }
    QCOMPARE(m_notifier.texts(),
             QStringList{
                 sharedState().IniFilePath
                 + QStringLiteral(" に書き込めません（1048576 バイトを超えるため）。ファイル"
                                  "は変更せずにそのまま残し、今回の設定の変更は保存しません。")});
    QFile ini(sharedState().IniFilePath);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The file is unchanged byte for byte.
    QVERIFY(ini.readAll() == before);
}

void TestFPrpty::closeWhileAReportIsWritten()
{
    makeFile(QStringLiteral("a.txt"));
    makeFile(QStringLiteral("b.txt"));
    FilePropertyCheck(path(QStringLiteral("a.txt")));

    // A reader that lets the user close the window while it waits.
    QPointer<TFPrptyFrm> window = FPrptyFrm;
    bool stillThereAfterClose = false;
    // Closes the window in the middle of the read and runs deferred deletes; the flag records that
    // the window still exists while its report runs.
    CallbackReader closer([&](ReportPass &) {
        ClosePropertyWindow();
        freeClosedWindows();
        stillThereAfterClose = !window.isNull();
    });
    // Only the reader for PropertySetRoute on this window is replaced.
    FPrptyFrm->report().setReader(PropertyReport::PropertySetRoute, &closer);

    FilePropertyCheck(path(QStringLiteral("b.txt")));
    QVERIFY(stillThereAfterClose);
    QVERIFY(!PropertyWindowOpen());
    // Once the report has returned, the next flush destroys the window.
    freeClosedWindows();
    QVERIFY(window.isNull());

    // A new window starts the count at 1 with a fresh memo.
    FilePropertyCheck(path(QStringLiteral("a.txt")));
    QCOMPARE(counter(), QStringLiteral("1"));
    QCOMPARE(reportedNames(), QStringList{QStringLiteral("ファイル名：a.txt")});
}

void TestFPrpty::reportStartedDuringAnother()
{
    makeFile(QStringLiteral("outer.txt"));
    makeFile(QStringLiteral("inner.txt"));
    FilePropertyCheck(path(QStringLiteral("outer.txt")));

    // A second drop arrives while the first report waits.
    CallbackReader waiting([&](ReportPass &pass) {
        // Only the outer pass starts the inner check, so the inner pass does not recurse.
        if (pass.FileName.endsWith(QLatin1String("outer.txt")))
            FilePropertyCheck(path(QStringLiteral("inner.txt")));
    });
    FPrptyFrm->report().setReader(PropertyReport::PropertySetRoute, &waiting);
    FilePropertyCheck(path(QStringLiteral("outer.txt")));

    // Three reports: the first outer, the inner, then the second outer.
    QCOMPARE(counter(), QStringLiteral("3"));
    // Each report stays whole: the inner one is appended first, then the outer one.
    const QStringList lines = memoLines();
    QCOMPARE(lines.size(), 33);
    QCOMPARE(lines.at(12), QStringLiteral("ファイル名：inner.txt"));
    QCOMPARE(lines.at(23), QStringLiteral("ファイル名：outer.txt"));
    QCOMPARE(lines.at(24), lines.at(0));
}

// A name shown with escapes: a line break as its picture, a bidirectional
// override as "\u202E".
const QString EscapedName = QStringLiteral("a\nb\u202Ec.txt");

void TestFPrpty::copyGivesTheTrueText_data()
{
    // clang-format off
    QTest::addColumn<QPoint>("from"); // line, column; a column below 0 counts from the line's end
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("copied");

    const QString stars(49, QLatin1Char('*'));
    QTest::newRow("the name's line") << QPoint(1, 0) << QPoint(1, -1) << QStringLiteral("ファイル名：") + EscapedName;
    QTest::newRow("from inside an escape to the line's end") << QPoint(1, -9) << QPoint(1, -1) << QStringLiteral("\u202Ec.txt");
    QTest::newRow("lines before and after it")
        << QPoint(0, 0) << QPoint(2, -1) << stars + QStringLiteral("\nファイル名：") + EscapedName + QLatin1Char('\n') + stars;
    // clang-format on
}

void TestFPrpty::copyGivesTheTrueText()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, copied);

    makeFile(EscapedName);
    FilePropertyCheck(path(EscapedName));
    auto *memo = FPrptyFrm->findChild<QPlainTextEdit *>(QStringLiteral("JvMemo1"));
    // Shown escaped, the name keeps to its one line.
    QCOMPARE(memoLines().size(), 11);
    // The shown line holds the six-character escapes, not the real characters.
    QCOMPARE(memoLines().at(1), QStringLiteral("ファイル名：a\\u000Ab\\u202Ec.txt"));
    // Cursor rectangles give real positions only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(FPrptyFrm));

    // The user drags across the text and copies it.
    const auto pointAt = [memo](QPoint lineColumn) {
        const QTextBlock line = memo->document()->findBlockByNumber(lineColumn.x());
        // A column below 0 is counted back from the line's length.
        const int column = lineColumn.y() < 0 ? line.length() + lineColumn.y() : lineColumn.y();
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + column);
        return memo->cursorRect(cursor).center();
    };
    QTest::mousePress(memo->viewport(), Qt::LeftButton, {}, pointAt(from));
    QTest::mouseMove(memo->viewport(), pointAt(to));
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, {}, pointAt(to));
    // The clipboard must hold the real characters, even when the selection starts inside an
    // escape.
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

// QTEST_MAIN creates the QApplication that the widget tests need and runs every private slot in
// order.
QTEST_MAIN(TestFPrpty)
#include "tst_fprpty.moc"
