// The settings window as a user first sees it, with no stored size, on a
// 1366x768 screen in each of the five styles and both languages: every
// control of every page lies inside the visible part of its page, and no
// button caption is wider than its button. A stored size stays.
#include "tst_qorvfmainfixture.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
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

} // namespace

class TestDefaultSize : public QObject
{
    Q_OBJECT

private slots:
    void everyControlShowsWhole_data();
    void everyControlShowsWhole();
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
    QTranslator englishTexts;
    if (english) {
        QVERIFY(englishTexts.load(QStringLiteral(VANTIRO_ENGLISH_TEXTS)));
        QCoreApplication::installTranslator(&englishTexts);
    }
    MainWindowFixture fixture;
    fixture.writeIni(QStringLiteral("[Condition]\nTheme=%1\nLang=%2\n")
                         .arg(style)
                         .arg(english ? 1 : 0)
                         .toUtf8());
    auto w = fixture.create();
    QCoreApplication::removeTranslator(&englishTexts);
    w->showAtStart(true);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    const auto *pages = control<QScrollArea>(*w, "PagesScrollArea");
    const QWidget *viewport = pages->viewport();
    auto *tabs = control<QTabWidget>(*w, "PageControl1");
    for (int index = 0; index < tabs->count(); ++index) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(index).center());
        QTRY_COMPARE(tabs->currentIndex(), index);
        // The window settles once the window manager has shown it.
        QTRY_COMPARE(firstCutControl(tabs->currentWidget(), viewport), QString());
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
    screens.write(R"({"screens": [
        {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    TestDefaultSize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_defaultsize.moc"
