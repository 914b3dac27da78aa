/*
 * Tests the caption helpers of the drop panel: areaCaption for the footer slot and areas 7 to 9,
 * the window caption, the notice text, and the font scaling for area 9. Each data row sets only
 * the FakeDropPanelHost fields its area reads, then compares the returned text and alignment.
 * Language numbers are passed in per row, so one host can be reused for both languages.
 */
#include "FakeDropPanelHost.h"
#include "droppanel/core/PanelCaptions.h"

#include <QtTest>

class TestPanelCaptions : public QObject
{
    Q_OBJECT

private slots:
    void footerSlotCaption_data();
    void footerSlotCaption();
    void otherAreaCaptions_data();
    void otherAreaCaptions();
    void windowCaption_data();
    void windowCaption();
    void notice_data();
    void notice();
    void area9FontSize_data();
    void area9FontSize();
};

using Alignment = Qt::Alignment;
static const Alignment Centre = Qt::AlignCenter;
// Side alignments include vertical centring, so they compare equal only to this exact flag set.
static const Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
static const Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

void TestPanelCaptions::footerSlotCaption_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("separator"); // both sides
    QTest::addColumn<bool>("lrMode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Alignment>("alignment");

    // Centred mode keeps the separator between the prefix and the text and drops the padding. Side
    // mode pads on the inner side: three trailing spaces on the right, two leading spaces on the
    // left.
    QTest::newRow("right, centred and trimmed") << "yyyymmdd" << "R" << "@" << false << "RF:@yyyymmdd" << Centre;
    QTest::newRow("right, by side") << "yyyymmdd" << "R" << "@" << true << "RF:@yyyymmdd   " << Right;
    QTest::newRow("left, by side") << "yyyymmdd" << "L" << "_" << true << "  LF:yyyymmdd_" << Left;
    QTest::newRow("left, centred and trimmed") << "yyyymmdd" << "L" << "_" << false << "LF:yyyymmdd_" << Centre;
    // Only an upper-case "R" counts as the right side. Any other value is treated as the left.
    QTest::newRow("lower-case r is the left side") << "yyyymmdd" << "r" << "-" << true << "  LF:yyyymmdd-" << Left;
    // A blank separator disappears when the caption is trimmed, giving "LF:hhnn" and not "LF:hhnn
    // ".
    QTest::newRow("blank separator trimmed away on the left")
        << "hhnn" << "L" << " " << false << "LF:hhnn" << Centre;
    // The trailing U+3000 survives trimming, so only ASCII white space is removed.
    QTest::newRow("trim keeps an ideographic space") << "hhnn　" << "L" << "" << false << "LF:hhnn　" << Centre;
    // The removal entry ignores side, separator and mode, and stays centred.
    QTest::newRow("removal entry shows the entry alone") << "（なし）" << "R" << "@" << true << "（なし）" << Centre;
    QTest::newRow("a picked date shows as it stands") << "20240115" << "R" << "_" << false << "RF:_20240115" << Centre;
    // clang-format on
}

void TestPanelCaptions::footerSlotCaption()
{
    QFETCH(QString, text);
    QFETCH(QString, side);
    QFETCH(QString, separator);
    QFETCH(bool, lrMode);

    FakeDropPanelHost host;
    // Slot 3 is the footer slot read by areaCaption(3, …). The language number 0 does not change
    // this caption.
    host.slotTexts[3] = text;
    host.slotSides[3] = side;
    host.separatorL = host.separatorR = separator;
    host.alignBySide = lrMode;

    const AreaCaption caption = areaCaption(3, host, 0);
    QTEST(caption.text, "caption");
    QTEST(caption.alignment, "alignment");
}

void TestPanelCaptions::otherAreaCaptions_data()
{
    // clang-format off
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("leftSide"); // JvCheckBox7 for area 8, not FtRMode for area 9
    QTest::addColumn<QString>("caption");

    QTest::newRow("7 Japanese") << 7 << 0 << false << "プロパティ表示";
    QTest::newRow("7 English") << 7 << 1 << false << "Property disp.";
    QTest::newRow("8 left, Japanese") << 8 << 0 << true << "LF:3字削除";
    // The language number 5 still gets the English text, like any number other than 0 in these
    // rows.
    QTest::newRow("8 right, other language number") << 8 << 5 << false << "RF:3char del";
    QTest::newRow("9 right") << 9 << 0 << false << "RF:_bak";
    QTest::newRow("9 left") << 9 << 1 << true << "LF:_bak";
    // clang-format on
}

void TestPanelCaptions::otherAreaCaptions()
{
    QFETCH(int, area);
    QFETCH(int, langNum);
    QFETCH(bool, leftSide);

    FakeDropPanelHost host;
    // The removal count is put into the area 8 caption as it stands: "3字削除" or "3char del".
    host.removalCount = QStringLiteral("3");
    host.textToAdd = QStringLiteral("_bak");
    // Both flags are set from one column. Area 8 reads JvCheckBox7 and area 9 reads
    // textFooterRight, so each row exercises only its own.
    host.textFooterRight = !leftSide;
    if (leftSide)
        host.checked = {DropPanelHost::JvCheckBox7};

    const AreaCaption caption = areaCaption(area, host, langNum);
    QTEST(caption.text, "caption");
    QCOMPARE(caption.alignment, Centre);
}

void TestPanelCaptions::windowCaption_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<QString>("caption");

    QTest::newRow("Japanese, backup") << 0 << true << "ZQ/Dropパネル~BKmode~";
    QTest::newRow("Japanese, rename") << 0 << false << "ZQ/Dropパネル~RNmode~";
    QTest::newRow("English, backup") << 1 << true << "ZQ/Drop Panel ~BKmode~";
    // Any language number other than 0 gets the English caption.
    QTest::newRow("other number, rename") << 2 << false << "ZQ/Drop Panel ~RNmode~";
    // clang-format on
}

void TestPanelCaptions::windowCaption()
{
    QFETCH(int, langNum);
    QFETCH(bool, backup);
    QTEST(panelWindowCaption(langNum, backup), "caption");
}

void TestPanelCaptions::notice_data()
{
    // clang-format off
    QTest::addColumn<int>("listCount");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("notice");

    const QString listJa = QStringLiteral("【日付フッターリスト】\r\n付加および削除したいフッターリストを作成してください");
    const QString selectionEn = QStringLiteral(
        "【Date Footer Slection】\r\nSelect Footer from the drop-down list and click\r\nPlease check to enable it.");
    // One entry or none always gives the list notice, whatever the area count. With more entries,
    // no area gives the selection notice, and some area gives nothing.
    QTest::newRow("single entry, areas shown: list notice") << 1 << 2 << 0 << listJa;
    QTest::newRow("single entry, no area: only the list notice") << 1 << 0 << 0 << listJa;
    QTest::newRow("no area") << 3 << 0 << 1 << selectionEn;
    QTest::newRow("no area, Japanese")
        << 2 << 0 << 0
        << QStringLiteral("【日付フッター選択】\r\nドロップダウンリストからフッターを選択し、\r\nチェックを入れ、有効にしてください");
    QTest::newRow("empty list, English")
        << 0 << 1 << 1 << QStringLiteral("【Date Footer List】\r\nCreate a list of Footers you want to add and remove");
    QTest::newRow("nothing to say") << 2 << 1 << 0 << QString();
    // clang-format on
}

void TestPanelCaptions::notice()
{
    QFETCH(int, listCount);
    QFETCH(int, areaCount);
    QFETCH(int, langNum);
    QTEST(panelNotice(listCount, areaCount, langNum), "notice");
}

void TestPanelCaptions::area9FontSize_data()
{
    // clang-format off
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("ppi");
    QTest::addColumn<int>("scaled");

    // The rows pin the scaled size for these inputs: date, hour and minute letters shrink the font
    // by different amounts at different ppi, while seconds and plain text keep it.
    QTest::newRow("date letters at 96") << "RF:_yymmdd" << 11 << 96.0 << 8;
    QTest::newRow("date and hour at 144") << "RF:_yymmddhh" << 11 << 144.0 << 10;
    QTest::newRow("date and hour at 120") << "RF:_yymmddhh" << 11 << 120.0 << 9;
    QTest::newRow("minutes alone at 144") << "LF:nn" << 10 << 144.0 << 8;
    QTest::newRow("letters in any case") << "RF:_YYMMDD" << 11 << 96.0 << 8;
    QTest::newRow("seconds play no part") << "RF:_ss" << 11 << 96.0 << 11;
    QTest::newRow("plain text") << "RF:_bak" << 11 << 144.0 << 11;
    // clang-format on
}

void TestPanelCaptions::area9FontSize()
{
    QFETCH(QString, caption);
    QFETCH(int, size);
    QFETCH(double, ppi);
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    QTEST(::area9FontSize(size, caption, ppi), "scaled");
}

QTEST_GUILESS_MAIN(TestPanelCaptions)
#include "tst_panelcaptions.moc"
