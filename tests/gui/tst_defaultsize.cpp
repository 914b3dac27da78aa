// The settings window as a user first sees it, with no stored size, on a
// 1366x768 screen in each of the five styles and both languages: every
// control of every page lies inside the visible part of its page, and no
// button caption is wider than its button. On a 1920x1080 screen scaled by
// 100 to 200 % it is as large as the pages need where the screen has room,
// and never cut at the side. A stored size stays.
#include "tst_qorvfmainfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTranslator>

namespace {

// How wide the caption is drawn, and how wide the style lets it be.
std::pair<int, int> captionAndRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    QString drawn = button->text();
    drawn.replace(mnemonic, QStringLiteral("\\1"));
    return {button->fontMetrics().horizontalAdvance(drawn), room.width()};
}

// The first control of the shown page that lies outside the visible part of
// the page, or whose caption is wider than its button; empty when none.
QString firstCutControl(const QWidget *page, const QWidget *viewport)
{
    for (const QWidget *shown : page->findChildren<QWidget *>()) {
        if (!shown->isVisible())
            continue;
        const QRect where(shown->mapTo(viewport, QPoint(0, 0)), shown->size());
        if (!viewport->rect().contains(where)) {
            return QStringLiteral("%1 at %2 outside the visible %3")
                .arg(shown->objectName(), QDebug::toString(where),
                     QDebug::toString(viewport->rect()));
        }
        if (const auto *button = qobject_cast<const QPushButton *>(shown)) {
            const auto [caption, room] = captionAndRoom(button);
            if (caption > room) {
                return QStringLiteral("%1 \"%2\": caption %3 px in %4 px")
                    .arg(button->objectName(), button->text())
                    .arg(caption)
                    .arg(room);
            }
        }
    }
    return QString();
}

// The window made in the given style and language from the stored window
// lines, and shown as at a start; none when the English texts are missing.
std::unique_ptr<TFrmQorvMain> shownAtStart(MainWindowFixture &fixture, int style, bool english,
                                           const QString &window = QString())
{
    QTranslator englishTexts;
    if (english) {
        if (!englishTexts.load(QStringLiteral(VANTIRO_ENGLISH_TEXTS)))
            return nullptr;
        QCoreApplication::installTranslator(&englishTexts);
    }
    fixture.writeIni(QStringLiteral("[Window]\n%1[Condition]\nTheme=%2\nLang=%3\n")
                         .arg(window)
                         .arg(style)
                         .arg(english ? 1 : 0)
                         .toUtf8());
    auto w = fixture.create();
    QCoreApplication::removeTranslator(&englishTexts);
    w->showAtStart(true);
    return w;
}

void showPage(TFrmQorvMain &w, int index)
{
    auto *tabs = control<QTabWidget>(w, "PageControl1");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QTRY_COMPARE(tabs->currentIndex(), index);
}

// Scales as the screens of main() carry them.
const int Scales[] = {100, 125, 150, 175, 200};

} // namespace

class TestDefaultSize : public QObject
{
    Q_OBJECT

private slots:
    void everyControlShowsWhole_data();
    void everyControlShowsWhole();
    void pagesWholeAtEveryScale_data();
    void pagesWholeAtEveryScale();
    void storedSizeStays();
};

void TestDefaultSize::everyControlShowsWhole_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("english");

    for (int style = 0; style < 5; ++style) {
        QTest::addRow("style %d, Japanese", style) << style << false;
        QTest::addRow("style %d, English", style) << style << true;
    }
}

void TestDefaultSize::everyControlShowsWhole()
{
    QFETCH(int, style);
    QFETCH(bool, english);
    MainWindowFixture fixture;
    auto w = shownAtStart(fixture, style, english);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    const auto *pages = control<QScrollArea>(*w, "PagesScrollArea");
    const QWidget *viewport = pages->viewport();
    auto *tabs = control<QTabWidget>(*w, "PageControl1");
    for (int index = 0; index < tabs->count(); ++index) {
        showPage(*w, index);
        // The window settles once the window manager has shown it.
        QTRY_COMPARE(firstCutControl(tabs->currentWidget(), viewport), QString());
    }
}

void TestDefaultSize::pagesWholeAtEveryScale_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("english");

    for (int scale : Scales) {
        QTest::addRow("%d %%, Japanese", scale) << scale << false;
        QTest::addRow("%d %%, English", scale) << scale << true;
    }
}

// Scrolling is left to a screen too low for the pages, and then only up and
// down: the window is then as tall as the screen allows.
void TestDefaultSize::pagesWholeAtEveryScale()
{
    QFETCH(int, scale);
    QFETCH(bool, english);
    const QString name = QStringLiteral("at%1").arg(scale);
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](const QScreen *s) { return s->name() == name; });
    QVERIFY(found != screens.end());
    const QScreen *screen = *found;
    const QRect area = screen->availableGeometry();
    QCOMPARE(area.size(), QSize(1920, 1080) * 100 / scale);

    MainWindowFixture fixture;
    auto w = shownAtStart(fixture, 0, english,
                          QStringLiteral("Left=%1\nTop=150\n").arg(area.left() + 150));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->screen(), screen);
    // Scaled frame widths and places may round a pixel either way.
    QVERIFY2(area.adjusted(-1, -1, 1, 1).contains(w->frameGeometry()),
             qPrintable(QDebug::toString(w->frameGeometry())));

    const auto *pages = control<QScrollArea>(*w, "PagesScrollArea");
    auto *tabs = control<QTabWidget>(*w, "PageControl1");
    for (int index = 0; index < tabs->count(); ++index) {
        showPage(*w, index);
        QTRY_COMPARE(pages->horizontalScrollBar()->maximum(), 0);
        if (pages->verticalScrollBar()->maximum() > 0)
            QCOMPARE_GE(w->frameGeometry().height(), area.height() - 1);
    }
}

void TestDefaultSize::storedSizeStays()
{
    MainWindowFixture fixture;
    fixture.writeIni("[Window]\nLeft=100\nTop=100\nWidth=360\nHeight=620\n");
    auto w = fixture.create();
    w->showAtStart(true);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    QCOMPARE(w->size(), QSize(360, 620));
}

int main(int argc, char *argv[])
{
    QTemporaryFile screens;
    if (!screens.open())
        return 1;
    // The laptop, then one 1920x1080 screen for each scale, side by side.
    QByteArray list =
        R"({"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96})";
    int left = 1366;
    for (int scale : Scales) {
        list +=
            QStringLiteral(
                R"(, {"name": "at%1", "x": %2, "y": 0, "width": 1920, "height": 1080, "logicalDpi": %3})")
                .arg(scale)
                .arg(left)
                .arg(96 * scale / 100)
                .toUtf8();
        left += 1920;
    }
    screens.write(R"({"screens": [)" + list + "]}");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    TestDefaultSize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_defaultsize.moc"
