/*
 * Checks the list that orders the panel's four colours. The tests cover which move buttons a
 * selected square enables, how Left and Right presses reorder the colours and carry the selection,
 * how colours turn into signed decimal entries, and that restoring the defaults also drops the
 * selection.
 */
#include "droppanel/core/PanelColorList.h"

#include <QtTest>

using ColorList = QList<quint32>;
Q_DECLARE_METATYPE(PanelColorList::Buttons)

namespace {
const ColorList Four{0xA, 0xB, 0xC, 0xD};
}

class TestPanelColorList : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void moves_data();
    void moves();
    void entriesAreSignedDecimals();
    void defaultsClearTheSelection();
};

void TestPanelColorList::buttons_data()
{
    // clang-format off
    QTest::addColumn<int>("square");
    QTest::addColumn<PanelColorList::Buttons>("expected");

    // A square of -1 means nothing is selected. The first flag is on for every selected square,
    // the second is off only at square 0, and the third is off only at square 3.
    QTest::newRow("none selected") << -1 << PanelColorList::Buttons{false, false, false};
    QTest::newRow("first: no Left") << 0 << PanelColorList::Buttons{true, false, true};
    QTest::newRow("middle: both") << 2 << PanelColorList::Buttons{true, true, true};
    QTest::newRow("fourth: no Right") << 3 << PanelColorList::Buttons{true, true, false};
    // clang-format on
}

void TestPanelColorList::buttons()
{
    QFETCH(int, square);
    QTEST(PanelColorList::buttonsFor(square), "expected");
}

// presses: "L"/"R" per press; moved: whether each press changed the order.
void TestPanelColorList::moves_data()
{
    // clang-format off
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<ColorList>("colors");
    QTest::addColumn<int>("row");

    QTest::newRow("Left on the first colour") << 0 << "L" << "0" << Four << 0;
    QTest::newRow("Right on the fourth colour") << 3 << "R" << "0" << Four << 3;
    // Trace: [A,B,C,D] with row 2; the first L gives [A,C,B,D] row 1, and the second L gives
    // [C,A,B,D] row 0.
    QTest::newRow("Left twice moves the third colour first")
        << 2 << "LL" << "11" << ColorList{0xC, 0xA, 0xB, 0xD} << 0;
    QTest::newRow("Right then Left puts it back") << 1 << "RL" << "11" << Four << 1;
    // With no selection, each press moves the colour at index 0. The first R gives [B,A,C,D], the
    // second R swaps it back, and the row stays -1.
    QTest::newRow("no selection moves the first colour, selecting nothing")
        << -1 << "RR" << "11" << Four << -1;
    // clang-format on
}

void TestPanelColorList::moves()
{
    QFETCH(int, selected);
    QFETCH(QString, presses);

    PanelColorList list;
    list.setColors(Four);
    list.select(selected);
    QString moved;
    for (QChar press : presses) {
        const auto direction = press == QLatin1Char('L') ? PanelColorList::Direction::Left
                                                         : PanelColorList::Direction::Right;
        // A move refused at either end is recorded as '0'.
        moved += list.move(direction) ? QLatin1Char('1') : QLatin1Char('0');
    }
    QTEST(moved, "moved");
    QTEST(list.colors(), "colors");
    QTEST(list.selectedRow(), "row");
}

void TestPanelColorList::entriesAreSignedDecimals()
{
    PanelColorList list;
    list.setColors({0x04F5DCEA, 0xFF0000FF});
    // Each 32-bit value is read as signed: 0xFF0000FF is 4278190335, which minus 2^32 gives
    // -16776961.
    QCOMPARE(list.entries(), (QStringList{"83221738", "-16776961"}));
}

void TestPanelColorList::defaultsClearTheSelection()
{
    PanelColorList list;
    list.setColors(Four);
    list.select(2);
    // The reset must also clear the row selected at 2.
    list.resetToDefaults();
    QCOMPARE(list.colors(), (ColorList{0x04F5DCEA, 0x04D8F0C4, 0x04E4E4D6, 0x04F6F0FA}));
    QCOMPARE(list.selectedRow(), -1);
}

QTEST_GUILESS_MAIN(TestPanelColorList)
#include "tst_panelcolorlist.moc"
