// The settings window's first showing with no stored size on a 1920x1080
// screen scaled by 125 to 200 %, in both languages: the pages need the same
// room at every scale, so the window is at least as large as at 100 % on the
// same screen, unless the screen has no room for that; then it is as tall
// as the screen allows and as wide as the pages with their scroll bar.
#include "ProgramFolders.h"
#include "RealWindow.h"

#include "settings/LanguageOverride.h"

#include <QtTest>

#include <cmath>

namespace {

const QSize Screen(1920, 1080);

struct Shown
{
    QRect client;
    QRect frame;
};

// The settings window, in the screen's pixels, at the first showing of a
// program started with the given scale factor; the program is closed again
// and the settings file it wrote removed.
Shown firstShowing(RealDesktop &desktop, const QString &scale, const QString &title)
{
    QFile::remove(settingsFile(desktop));
    QProcess *program = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE), {},
                                       {QStringLiteral("QT_SCALE_FACTOR=") + scale});
    const QString window = desktop.waitForWindow(program, title);
    if (window.isEmpty())
        return {};
    // Settled once a second start has been handled.
    QProcess *second = desktop.launch(QStringLiteral(VANTIRO_EXECUTABLE), {},
                                      {QStringLiteral("QT_SCALE_FACTOR=") + scale});
    desktop.waitForExit(second);
    const Shown shown{desktop.clientGeometry(window), desktop.frameGeometry(window)};
    desktop.closeWindow(window);
    desktop.waitForExit(program);
    return shown;
}

// The program's settings folder on the desktop and, for English, the language chosen.
void prepareFor(const RealDesktop &desktop, bool english)
{
    settingsFolder(desktop);
    if (english) {
        LanguageOverride(desktop.configHome() + QStringLiteral("/Murenkai/LocaleOverrides.ini"))
            .write(QStringLiteral(VANTIRO_EXECUTABLE), QStringLiteral("ENU"));
    }
}

QString titleIn(bool english)
{
    return english ? QStringLiteral("FileName / Velmora") : SettingsWindowTitle;
}

} // namespace

class TestScaledFirstShowing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void largeEnoughForThePages_data();
    void largeEnoughForThePages();

private:
    // The window's size at 100 %, by language (true: English), the same on
    // every fresh desktop of the screen's size: taken once, as each showing
    // starts the program twice.
    QHash<bool, QSize> m_unscaled;
};

void TestScaledFirstShowing::initTestCase()
{
    for (const bool english : {false, true}) {
        RealDesktop desktop(Screen);
        QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
        prepareFor(desktop, english);
        const QSize unscaled =
            firstShowing(desktop, QStringLiteral("1"), titleIn(english)).client.size();
        QVERIFY2(!unscaled.isEmpty(), qPrintable(desktop.failure()));
        m_unscaled.insert(english, unscaled);
    }
}

void TestScaledFirstShowing::largeEnoughForThePages_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("english");

    for (const char *scale : {"1.25", "1.5", "1.75", "2"}) {
        QTest::addRow("%s, Japanese", scale) << QString::fromLatin1(scale) << false;
        QTest::addRow("%s, English", scale) << QString::fromLatin1(scale) << true;
    }
}

void TestScaledFirstShowing::largeEnoughForThePages()
{
    QFETCH(QString, scale);
    QFETCH(bool, english);

    RealDesktop desktop(Screen);
    QVERIFY2(desktop.start(), qPrintable(desktop.failure()));
    prepareFor(desktop, english);
    const QSize unscaled = m_unscaled.value(english);
    const Shown shown = firstShowing(desktop, scale, titleIn(english));
    const QSize scaled = shown.client.size();
    QVERIFY2(!scaled.isEmpty(), qPrintable(desktop.failure()));

    // What the pages need at 100 %, in the scaled screen's pixels, half a
    // pixel given to the scaling's rounding.
    const double factor = scale.toDouble();
    const QSize needed(int(std::floor(unscaled.width() * factor)),
                       int(std::floor(unscaled.height() * factor)));
    const QRect usable = desktop.workArea();
    const QString sizes = QStringLiteral("%1x%2 where %3x%4 is needed")
                              .arg(scaled.width())
                              .arg(scaled.height())
                              .arg(needed.width())
                              .arg(needed.height());
    QVERIFY2(scaled.width() >= needed.width(), qPrintable(sizes));
    // Lower only where the frame takes the whole height windows may use.
    QVERIFY2(scaled.height() >= needed.height() || shown.frame.height() >= usable.height() - 1,
             qPrintable(sizes));
}

QTEST_GUILESS_MAIN(TestScaledFirstShowing)
#include "tst_scaledfirstshowing.moc"
