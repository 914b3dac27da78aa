/*
 * Checks how the panel's placement and transparency are read from and written to the settings
 * file, and how the panel is kept visible. Creation reads the stored geometry and level, applying
 * defaults and limits. Showing picks stored, current or creation geometry according to the
 * position-fixed and size-fixed flags. Writing keeps the fixed parts as they are stored. Free
 * functions keep the panel on the screens, restore its remembered left edge after a display
 * change, and derive opacity, margins and the shared area height. Every test function starts with
 * no settings file in a single temporary folder.
 */
#include "droppanel/core/PanelPlacement.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using RectList = QList<QRect>;
Q_DECLARE_METATYPE(AreaMargins)

class TestPanelPlacement : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void creation_data();
    void creation();
    void showing_data();
    void showing();
    void write_data();
    void write();
    void failedWriteThrowsAndKeepsTheFile();

    void keepOnScreen_data();
    void keepOnScreen();
    void displayChange_data();
    void displayChange();
    void transparency_data();
    void transparency();
    void margins_data();
    void margins();
    void areaHeight_data();
    void areaHeight();

private:
    QString iniWith(const QByteArray &content);
    QString readAll() const;

    // The folder lives as long as the test object, and init removes only the file, so each test
    // function starts without settings.
    QTemporaryDir m_tmp;
    QString m_ini;
};

void TestPanelPlacement::init()
{
    m_ini = m_tmp.filePath(QStringLiteral("Vantiro.ini"));
    QFile::remove(m_ini);
}

QString TestPanelPlacement::iniWith(const QByteArray &content)
{
    QFile file(m_ini);
    // A half-written settings file would make the case meaningless, so a short write stops the
    // whole run.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test settings file");
    return m_ini;
}

QString TestPanelPlacement::readAll() const
{
    QFile file(m_ini);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestPanelPlacement::creation_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QRect>("placement");
    QTest::addColumn<int>("trnsLevel");

    // An empty byte array writes no file, so every default applies: 50,50 150x243 and level 25.
    QTest::newRow("no file: defaults") << QByteArray() << QRect(50, 50, 150, 243) << 25;
    QTest::newRow("stored values")
        << QByteArray("[WindowFD]\nLeft=5000\nTop=-20\nWidth=180\nHeight=300\n[Condition]\nTrns_Num=40\n")
        << QRect(5000, -20, 180, 300) << 40;
    // Height has a floor of 50. Position and width keep their defaults because the section holds
    // only Height.
    QTest::newRow("height below 50") << QByteArray("[WindowFD]\nHeight=12\n") << QRect(50, 50, 150, 50) << 25;
    // The level is held to the range 0..100, so 300 reads as 100 and -1 reads as 0.
    QTest::newRow("level above 100 is kept visible") << QByteArray("[Condition]\nTrns_Num=300\n")
                                                     << QRect(50, 50, 150, 243) << 100;
    QTest::newRow("negative level is kept visible") << QByteArray("[Condition]\nTrns_Num=-1\n")
                                                    << QRect(50, 50, 150, 243) << 0;
    // clang-format on
}

void TestPanelPlacement::creation()
{
    QFETCH(QByteArray, settings);
    QFETCH(QRect, placement);

    if (!settings.isEmpty())
        iniWith(settings);
    const SettingsFile ini(m_ini);
    PanelPlacement panel;
    QCOMPARE(panel.atCreation(ini), placement);
    QCOMPARE(panel.FD_left, placement.left());
    // The creation size is kept in FDWidthOrg and FDHeightOrg, which a later show with a fixed
    // size brings back.
    QCOMPARE(QSize(panel.FDWidthOrg, panel.FDHeightOrg), placement.size());
    QTEST(readTrnsLevel(ini), "trnsLevel");
}

void TestPanelPlacement::showing_data()
{
    // clang-format off
    QTest::addColumn<bool>("positionFixed");
    QTest::addColumn<bool>("sizeFixed");
    QTest::addColumn<QRect>("placement");
    QTest::addColumn<int>("FD_left");

    // Created at 10,20 180x300; now at 400,500 200x100; stored 30,40 160x40.
    QTest::newRow("nothing fixed") << false << false << QRect(30, 40, 160, 50) << 30;
    // With nothing fixed, the stored 30,40 160x40 applies, with height raised to the 50 floor, and
    // FD_left follows the left edge 30. With the position fixed, the current 400,500 stays and
    // FD_left keeps the creation value 10.
    QTest::newRow("position fixed: creation size, then stored size")
        << true << false << QRect(400, 500, 160, 50) << 10;
    QTest::newRow("both fixed: creation size back") << true << true << QRect(400, 500, 180, 300) << 10;
    // The stored position 30,40 is combined with the current size 200x100.
    QTest::newRow("size fixed") << false << true << QRect(30, 40, 200, 100) << 30;
    // clang-format on
}

void TestPanelPlacement::showing()
{
    QFETCH(bool, positionFixed);
    QFETCH(bool, sizeFixed);

    iniWith("[WindowFD]\nLeft=10\nTop=20\nWidth=180\nHeight=300\n");
    PanelPlacement panel;
    panel.atCreation(SettingsFile(m_ini));
    // The file is rewritten between creation and showing, so the two calls read different stored
    // values.
    iniWith("[WindowFD]\nLeft=30\nTop=40\nWidth=160\nHeight=40\n");

    QTEST(panel.atShow(SettingsFile(m_ini), QRect(400, 500, 200, 100), positionFixed, sizeFixed),
          "placement");
    QTEST(panel.FD_left, "FD_left");
}

void TestPanelPlacement::write_data()
{
    // clang-format off
    QTest::addColumn<bool>("positionFixed");
    QTest::addColumn<bool>("sizeFixed");
    QTest::addColumn<QString>("written");

    // Unfixed parts take the rectangle, including the negative left edge -7. Fixed parts keep the
    // stored 1,2 and 3x4 from the file.
    QTest::newRow("nothing fixed") << false << false
                                   << "[WindowFD]\nLeft=-7\nTop=8\nWidth=170\nHeight=90\n";
    QTest::newRow("position fixed") << true << false << "[WindowFD]\nLeft=1\nTop=2\nWidth=170\nHeight=90\n";
    QTest::newRow("size fixed") << false << true << "[WindowFD]\nLeft=-7\nTop=8\nWidth=3\nHeight=4\n";
    QTest::newRow("both fixed") << true << true << "[WindowFD]\nLeft=1\nTop=2\nWidth=3\nHeight=4\n";
    // clang-format on
}

void TestPanelPlacement::write()
{
    QFETCH(bool, positionFixed);
    QFETCH(bool, sizeFixed);

    iniWith("[WindowFD]\nLeft=1\nTop=2\nWidth=3\nHeight=4\n");
    SettingsFile ini(m_ini);
    PanelPlacement::write(ini, QRect(-7, 8, 170, 90), positionFixed, sizeFixed);
    // The write only changes the in-memory SettingsFile; readAll sees the result only after
    // commit.
    ini.commit();
    QTEST(readAll(), "written");
}

void TestPanelPlacement::failedWriteThrowsAndKeepsTheFile()
{
    // This folder does not exist, so the file cannot be created.
    SettingsFile ini(m_tmp.filePath(QStringLiteral("missing/Vantiro.ini")));
    PanelPlacement::write(ini, QRect(1, 2, 3, 4), false, false);
    QVERIFY_THROWS_EXCEPTION(ProfileWriteError, ini.commit());
    // A failed commit leaves no file behind.
    QVERIFY(!QFile::exists(ini.path()));
}

void TestPanelPlacement::keepOnScreen_data()
{
    // clang-format off
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<RectList>("screens");
    QTest::addColumn<QPoint>("topLeft");

    const RectList one{QRect(0, 0, 1920, 1080)};
    const RectList twoSideBySide{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720)};
    QTest::newRow("inside stays") << QRect(50, 50, 150, 243) << one << QPoint(50, 50);
    // On one 1920-wide screen, x becomes 1920 - 150 = 1770 and y stays.
    QTest::newRow("beyond the right edge") << QRect(5000, 50, 150, 243) << one << QPoint(1770, 50);
    // y becomes 1080 - 243 = 837.
    QTest::newRow("beyond the bottom edge") << QRect(50, 2000, 150, 243) << one << QPoint(50, 837);
    QTest::newRow("beyond the left and top edges") << QRect(-400, -300, 150, 243) << one << QPoint(0, 0);
    QTest::newRow("on the second screen stays") << QRect(2000, 100, 150, 243) << twoSideBySide << QPoint(2000, 100);
    // The second screen ends at y 720, so a panel spanning y 900..1000 lies on no screen. It moves
    // onto the first screen at x 1920 - 150 = 1770, and y 900 fits because 1000 <= 1080.
    QTest::newRow("in the gap below the smaller screen")
        << QRect(2500, 900, 150, 100) << twoSideBySide << QPoint(1770, 900);
    // A 2500-wide panel cannot fit, so its left edge goes to 0, and y 100 is already inside.
    QTest::newRow("larger than the screen keeps its corner on it")
        << QRect(100, 100, 2500, 243) << one << QPoint(0, 100);
    // clang-format on
}

void TestPanelPlacement::keepOnScreen()
{
    QFETCH(QRect, panel);
    QFETCH(RectList, screens);

    // The virtual screen is the bounding rectangle of all screens, gaps included.
    QRect virtualScreen;
    for (const QRect &screen : screens)
        virtualScreen |= screen;
    QTEST(::keepOnScreen(panel, virtualScreen, screens), "topLeft");
}

void TestPanelPlacement::displayChange_data()
{
    // clang-format off
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<int>("FD_left");
    QTest::addColumn<RectList>("screens");
    QTest::addColumn<QPoint>("topLeft");

    const RectList narrow{QRect(0, 0, 1600, 900)};
    const RectList wide{QRect(0, 0, 1920, 1080)};
    // On a 1600-wide screen, the panel at 1800 is pulled in to 1600 - 150 = 1450.
    QTest::newRow("narrower: pulled in from the right edge")
        << QRect(1800, 100, 150, 243) << 1800 << narrow << QPoint(1450, 100);
    // FD_left still holds 1800 from before the narrowing, so the panel returns there even though
    // 1800 + 150 exceeds 1920.
    QTest::newRow("wide again: back to the remembered edge")
        << QRect(1450, 100, 150, 243) << 1800 << wide << QPoint(1800, 100);
    QTest::newRow("remembered edge beyond the screen, panel inside: stays")
        << QRect(1770, 100, 150, 243) << 5000 << wide << QPoint(1770, 100);
    QTest::newRow("remembered edge off every screen: kept on one")
        << QRect(100, 100, 150, 243) << -3000 << wide << QPoint(0, 100);
    QTest::newRow("top edge off every screen: kept on one")
        << QRect(100, 2000, 150, 243) << 100 << wide << QPoint(100, 837);
    // clang-format on
}

void TestPanelPlacement::displayChange()
{
    QFETCH(QRect, panel);
    QFETCH(int, FD_left);
    QFETCH(RectList, screens);

    // The first screen of the list is passed as the third argument.
    QTEST(afterDisplayChange(panel, FD_left, screens.first(), screens), "topLeft");
}

void TestPanelPlacement::transparency_data()
{
    // clang-format off
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("opacity");

    QTest::newRow("0") << 0 << 255;
    // Opacity is 255 minus the clamped level: 25 gives 230 and 100 gives 155.
    QTest::newRow("25") << 25 << 230;
    QTest::newRow("40") << 40 << 215;
    QTest::newRow("100") << 100 << 155;
    QTest::newRow("300 held at 100") << 300 << 155;
    QTest::newRow("-1 held at 0") << -1 << 255;
    // clang-format on
}

void TestPanelPlacement::transparency()
{
    QFETCH(int, level);
    QTEST(opacityFor(clampTrnsLevel(level)), "opacity");
}

void TestPanelPlacement::margins_data()
{
    // clang-format off
    QTest::addColumn<double>("ppi");
    QTest::addColumn<AreaMargins>("margins");

    QTest::newRow("96") << 96.0 << AreaMargins{2, 1, 2, 2};
    QTest::newRow("120") << 120.0 << AreaMargins{2, 1, 2, 2};
    QTest::newRow("144") << 144.0 << AreaMargins{3, 1, 3, 3};
    // At 192, each margin is twice its value at 96, while 96 and 120 give the same set.
    QTest::newRow("192") << 192.0 << AreaMargins{4, 2, 4, 4};
    // clang-format on
}

void TestPanelPlacement::margins()
{
    QFETCH(double, ppi);
    QTEST(marginsForDpi(ppi), "margins");
}

void TestPanelPlacement::areaHeight_data()
{
    // clang-format off
    QTest::addColumn<int>("clientHeight");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<int>("height"); // -1: the heights stay

    QTest::newRow("three areas") << 238 << 3 << 76;
    QTest::newRow("one area") << 100 << 1 << 97;
    // With no areas, sharedAreaHeight returns no value, and value_or turns that into -1.
    QTest::newRow("no area counted") << 238 << 0 << -1;
    // clang-format on
}

void TestPanelPlacement::areaHeight()
{
    QFETCH(int, clientHeight);
    QFETCH(int, areaCount);
    QFETCH(int, height);
    QCOMPARE(sharedAreaHeight(clientHeight, areaCount, AreaMargins{2, 1, 2, 2}).value_or(-1),
             height);
}

QTEST_GUILESS_MAIN(TestPanelPlacement)
#include "tst_panelplacement.moc"
