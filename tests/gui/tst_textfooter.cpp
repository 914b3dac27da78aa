// The text-footer page's recent lists and character count, the option
// controls of the three pages, and for every control of the first two pages
// whether it marks the settings as changed and what it does to an open
// drop panel.
#include "tst_userstep.h"

#include "droppanel/FPnl.h"
#include "main/RadioGroup.h"
#include "settings/ListFiles.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFileRead.h"

#include <QLabel>
#include <QPointer>

namespace {

// The footer list at start, written by windowWith.
const QStringList Footers{"yyyymmdd", "yymmdd", "（なし）", "_bak"};
// The list of texts to add at start.
const QStringList Adding{"_bak", "(bak)", "_org"};
// The custom texts at start. The first has 11 characters, the count the class caption shows at
// start.
const QStringList CustomTexts{"_kelpa_保護解除", "_x1", "_x2"};

// Writes the list file of one kind, at index 0 in the fixture's settings folder, in the list file
// encoding.
void writeList(const MainWindowFixture &fixture, ListFiles::Kind kind, const QStringList &entries)
{
    fixture.writeFile(ListFiles::filePath(fixture.settingsFolder(), kind, 0),
                      ListFiles::encode(entries));
}

// Writes the three lists, then a settings file whose [Condition] section starts with the case's
// own keys and ends with defaults for slots 1 and 2. It then creates the window from them.
std::unique_ptr<TFrmQorvMain> windowWith(MainWindowFixture &fixture, const QByteArray &condition)
{
    writeList(fixture, ListFiles::Kind::Footer, Footers);
    writeList(fixture, ListFiles::Kind::Adding, Adding);
    writeList(fixture, ListFiles::Kind::CustomText, CustomTexts);
    // The first of two equal keys counts: the case's own come first.
    fixture.writeIni("[Condition]\n" + condition + "FldChkBx1=1\nQorCmbBx1=0\nQorCmbBx2=1\n");
    return fixture.create();
}

// The combo box's entries, in list order.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Radio group 1's fourth item. Its caption shows the custom text and its character count,
// "_kelpa_保護解除(11文字)" at start.
QString customTextItem(const TFrmQorvMain &w)
{
    return w.radioGroup(1).itemText(3);
}

} // namespace

class TestTextFooter : public QObject
{
    Q_OBJECT

private slots:
    void recentLists_data();
    void recentLists();
    void aUserChangeLetsAnUnreadableListBeSaved_data();
    void aUserChangeLetsAnUnreadableListBeSaved();
    void aListNotReadIsNeverReplaced_data();
    void aListNotReadIsNeverReplaced();
    void aListTheUserMakesTooLargeIsSaidAndKept_data();
    void aListTheUserMakesTooLargeIsSaidAndKept();
    void charCountFollowsTheCustomText_data();
    void charCountFollowsTheCustomText();
    void optionValues_data();
    void optionValues();
    void backupBoxes_data();
    void backupBoxes();
    void settingsChangeAndPanel_data();
    void settingsChangeAndPanel();
};

// Each row names a combo box, the remembered position stored at start, and the user steps. It then
// gives the list, text, remembered position, class caption and notices expected afterwards.
void TestTextFooter::recentLists_data()
{
    // clang-format off
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("rememberedAtStart"); // FTRBk_StrNum or FTR_StrNum
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<QString>("customTextItem");
    QTest::addColumn<QStringList>("boxes");

    const QString startCaption = QStringLiteral("_kelpa_保護解除(11文字)");
    const QString forbidden = QStringLiteral("ファイルに使えない文字がありました\r\n\\ / ? : * \" > < |");
    const QString tooLong = QStringLiteral("削除文字は12文字以内です");
    const QStringList none;

    // Rows for the texts to add: a confirmed text goes to the top, a known one moves there without
    // being doubled, and the comparison is case-sensitive.
    QTest::newRow("Enter pushes a new text to add")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=_new", "FtCmbBx2:Enter"}
        << QStringList{"_new", "_bak", "(bak)", "_org"} << "_new" << 0 << startCaption << none;
    QTest::newRow("Enter on a known text moves it to the top")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=_org", "FtCmbBx2:Enter"} << QStringList{"_org", "_bak", "(bak)"}
        << "_org" << 0 << startCaption << none;
    QTest::newRow("capitals make another entry")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=_BAK", "FtCmbBx2:Enter"}
        << QStringList{"_BAK", "_bak", "(bak)", "_org"} << "_BAK" << 0 << startCaption << none;
    // The first Enter only strips the forbidden character and shows the box; the list changes only
    // on a second Enter.
    QTest::newRow("Enter on a forbidden character only cleans")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=_org?", "FtCmbBx2:Enter"} << Adding << "_org" << 0 << startCaption
        << QStringList{forbidden};
    QTest::newRow("a second Enter pushes the cleaned text")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=_org?", "FtCmbBx2:Enter", "FtCmbBx2:Enter"}
        << QStringList{"_org", "_bak", "(bak)"} << "_org" << 0 << startCaption << QStringList{forbidden};
    // "abcdefghijkl?" has 13 characters; Enter neither cleans nor pushes it, so the list and the
    // text stay.
    QTest::newRow("Enter leaves a text of 13 characters alone")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=abcdefghijkl?", "FtCmbBx2:Enter"} << Adding << "abcdefghijkl?" << 0
        << startCaption << none;
    QTest::newRow("a double click pushes the text unchecked")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2=a/b", "FtCmbBx2:DblClick"}
        << QStringList{"a/b", "_bak", "(bak)", "_org"} << "a/b" << 0 << startCaption << none;
    // Remembered position 1 holds "(bak)", which an empty Enter removes; a second Enter then
    // removes "_org", which has moved into position 1.
    QTest::newRow("Enter on an empty text removes the remembered entry")
        << "FtCmbBx2" << 1 << QStringList{"FtCmbBx2=", "FtCmbBx2:Enter"} << QStringList{"_bak", "_org"} << "" << 1
        << startCaption << none;
    QTest::newRow("again: the entry that moved into the position goes")
        << "FtCmbBx2" << 1 << QStringList{"FtCmbBx2=", "FtCmbBx2:Enter", "FtCmbBx2:Enter"} << QStringList{"_bak"} << ""
        << 1 << startCaption << none;
    // Position 7 is past the three entries, so the removal does nothing.
    QTest::newRow("a remembered position past the list removes nothing")
        << "FtCmbBx2" << 7 << QStringList{"FtCmbBx2=", "FtCmbBx2:DblClick"} << Adding << "" << 7 << startCaption
        << none;
    // The pick sets the remembered position to 2, so the empty Enter then removes "_org".
    QTest::newRow("a pick from the list is remembered")
        << "FtCmbBx2" << 0 << QStringList{"FtCmbBx2#2", "FtCmbBx2=", "FtCmbBx2:Enter"} << QStringList{"_bak", "(bak)"}
        << "" << 2 << startCaption << none;
    // Closing the list puts entry 1, "(bak)", in place of the typed text, but in the next row a
    // 13-character text stays.
    QTest::newRow("closing the list without a pick shows the remembered entry")
        << "FtCmbBx2" << 1 << QStringList{"FtCmbBx2=typed", "FtCmbBx2#close"} << Adding << "(bak)" << 1 << startCaption
        << none;
    QTest::newRow("closing the list leaves a long text alone")
        << "FtCmbBx2" << 1 << QStringList{"FtCmbBx2=abcdefghijklm", "FtCmbBx2#close"} << Adding << "abcdefghijklm" << 1
        << startCaption << none;

    // Rows for custom texts: a 13th character is cut at once, "abcdefghijklm" becoming
    // "abcdefghijkl" after one notice, with no Enter needed.
    QTest::newRow("a 13th character of a custom text is cut after a notice")
        << "SpFtCmbBx1" << 0 << QStringList{"SpFtCmbBx1=abcdefghijklm"} << CustomTexts << "abcdefghijkl" << 0
        << startCaption << QStringList{tooLong};
    // The caption counts characters: "_new" gives 4.
    QTest::newRow("Enter pushes a custom text and captions the class item")
        << "SpFtCmbBx1" << 0 << QStringList{"SpFtCmbBx1=_new", "SpFtCmbBx1:Enter"}
        << (QStringList{"_new"} + CustomTexts) << "_new" << 0 << "_new(4文字)" << none;
    QTest::newRow("custom texts have no character check")
        << "SpFtCmbBx1" << 0 << QStringList{"SpFtCmbBx1=a?b", "SpFtCmbBx1:Enter"} << (QStringList{"a?b"} + CustomTexts)
        << "a?b" << 0 << "a?b(3文字)" << none;
    // An empty Enter removes "_x2" at position 2; the caption this row expects is "_x2(3文字)".
    QTest::newRow("Enter on an empty custom text removes the remembered entry")
        << "SpFtCmbBx1" << 2 << QStringList{"SpFtCmbBx1=", "SpFtCmbBx1:Enter"} << QStringList{"_kelpa_保護解除", "_x1"}
        << "" << 2 << "_x2(3文字)" << none;
    QTest::newRow("a pick from the custom texts captions the class item")
        << "SpFtCmbBx1" << 0 << QStringList{"SpFtCmbBx1#1"} << CustomTexts << "_x1" << 1 << "_x1(3文字)" << none;
    // A double click pushes the text but leaves the caption as it was at start.
    QTest::newRow("a double click pushes without a caption")
        << "SpFtCmbBx1" << 0 << QStringList{"SpFtCmbBx1=_new", "SpFtCmbBx1:DblClick"}
        << (QStringList{"_new"} + CustomTexts) << "_new" << 0 << startCaption << none;
    // clang-format on
}

// Builds the window with the row's remembered position stored under FTRBk_StrNum or FTR_StrNum,
// runs the steps, and checks each expected column by name.
void TestTextFooter::recentLists()
{
    QFETCH(QString, combo);
    QFETCH(int, rememberedAtStart);
    QFETCH(QStringList, steps);

    MainWindowFixture fixture;
    const QByteArray key = combo == QLatin1String("FtCmbBx2") ? "FTRBk_StrNum" : "FTR_StrNum";
    auto w = windowWith(fixture, key + '=' + QByteArray::number(rememberedAtStart) + '\n');
    userSteps(*w, steps);

    auto *box = control<QComboBox>(*w, qPrintable(combo));
    QTEST(itemsOf(box), "items");
    QTEST(box->currentText(), "text");
    // The two combo boxes keep separate positions, read through different members.
    QTEST(combo == QLatin1String("FtCmbBx2") ? w->ftrBkStrNum() : w->FTR_StrNum, "remembered");
    QTEST(customTextItem(*w), "customTextItem");
    QTEST(fixture.notifier.texts(), "boxes");
    // Editing these lists never marks the settings as changed in any row.
    QVERIFY(!w->ModeChgFlg);
}

// Each row gives a list kind, the user's change, and the list expected in the file after closing.
void TestTextFooter::aUserChangeLetsAnUnreadableListBeSaved_data()
{
    // clang-format off
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("saved");

    // Nothing was read into the footer list, so the saved list holds only the added text.
    QTest::newRow("footer list") << int(ListFiles::Kind::Footer) << QStringList{"Edit1=_new", "Button18"}
                                 << QStringList{"_new"};
    // For texts to add, the pushed text goes in front of six entries the window held after the
    // failed read, not in front of the Adding list, which is not written in this test.
    QTest::newRow("texts to add") << int(ListFiles::Kind::Adding) << QStringList{"FtCmbBx2=_new", "FtCmbBx2:Enter"}
                                  << QStringList{"_new", "_bak", "(bak)", "_org", "(org)", "_old", "(old)"};
    QTest::newRow("custom texts") << int(ListFiles::Kind::CustomText)
                                  << QStringList{"SpFtCmbBx1=_new", "SpFtCmbBx1:Enter"}
                                  << QStringList{"_new", "_kelpa_保護解除"};
    // clang-format on
}

// A list file that could not be read is kept until the user changes the list.
void TestTextFooter::aUserChangeLetsAnUnreadableListBeSaved()
{
    QFETCH(int, kind);
    QFETCH(QStringList, steps);

    MainWindowFixture fixture;
    const QString path = ListFiles::filePath(fixture.settingsFolder(), ListFiles::Kind(kind), 0);
    // Written as the list file the program could not read.
    fixture.writeFile(path, QByteArray("\xEF\xBB\xBF\xFF\xFE broken\r\n"));
    auto w = fixture.create();
    userSteps(*w, steps);
    // FormClose writes the lists; the file is then read back to see what it holds.
    w->FormClose();

    const ListFiles::LoadResult result = ListFiles::load(path);
    QVERIFY(result.loaded());
    QTEST(result.entries, "saved");
}

void TestTextFooter::aListNotReadIsNeverReplaced_data()
{
    // Same kinds and steps; this test checks instead that the file is left alone.
    aUserChangeLetsAnUnreadableListBeSaved_data();
}

// A good list file only too large to read: the list shows its stand-in, the
// user's changes are his session's only, said at the first of them, and the
// exit leaves the file as it was.
void TestTextFooter::aListNotReadIsNeverReplaced()
{
    QFETCH(int, kind);
    QFETCH(QStringList, steps);

    MainWindowFixture fixture;
    const QString path = ListFiles::filePath(fixture.settingsFolder(), ListFiles::Kind(kind), 0);
    // "_mine\r\n" is 7 bytes, and MaxSettingsFileBytes / 7 + 1 copies come to 1 to 7 bytes more
    // than the limit, so the file is too large to read.
    const QByteArray usersList = QByteArray("_mine\r\n").repeated(MaxSettingsFileBytes / 7 + 1);
    fixture.writeFile(path, usersList);
    auto w = fixture.create();
    // Drops the notice the start gives for the unread file, so only the change's notice remains.
    fixture.notifier.shown.clear();

    // The change runs twice; the single expected notice shows it is given at the first change
    // only.
    userSteps(*w, steps);
    userSteps(*w, steps);
    QVERIFY(w->close());

    QCOMPARE(
        fixture.notifier.texts(),
        QStringList{
            QStringLiteral("%1 は読み込んでいないため、一覧の変更はこのファイルに保存されません。")
                .arg(path)});
    // Byte for byte, the file the test wrote.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == usersList);
}

// Each list kind gets three sizes around the limit.
void TestTextFooter::aListTheUserMakesTooLargeIsSaidAndKept_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps"); // add "ADDED", 7 bytes in the file
    QTest::addColumn<qint64>("size");       // of the list file at start
    QTest::addColumn<bool>("kept");         // the change is said and not saved

    const struct
    {
        const char *name;
        ListFiles::Kind kind;
        QStringList steps;
    } lists[] = {
        {"footer list", ListFiles::Kind::Footer, {"Edit1=ADDED", "Button18"}},
        {"texts to add", ListFiles::Kind::Adding, {"FtCmbBx2=ADDED", "FtCmbBx2:Enter"}},
        {"custom texts", ListFiles::Kind::CustomText, {"SpFtCmbBx1=ADDED", "SpFtCmbBx1:Enter"}},
    };
    for (const auto &list : lists) {
        // Names each row "<list>: <edge>" and fills its first two columns.
        const auto row = [&list](const char *edge) -> QTestData & {
            return QTest::addRow("%s: %s", list.name, edge) << int(list.kind) << list.steps;
        };
        // At the limit the file is read, and the 7 added bytes take it 7 past the limit, so the
        // change is reported and kept out of the file.
        row("read at the limit") << MaxSettingsFileBytes << true;
        // The limit minus 7, plus 7, lands exactly on the limit, which is still saved.
        row("grows to the limit") << MaxSettingsFileBytes - 7 << false;
        // The limit minus 6, plus 7, is one byte past the limit, so the change is kept out of the
        // file.
        row("grows one byte past it") << MaxSettingsFileBytes - 6 << true;
    }
}

// A list read whole that the user's addition makes larger than the program
// reads: said at that change, as for a list not read; the change stays in
// the session and the file as it was. One that still fits is saved.
void TestTextFooter::aListTheUserMakesTooLargeIsSaidAndKept()
{
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(qint64, size);
    QFETCH(bool, kept);

    MainWindowFixture fixture;
    const QString path = ListFiles::filePath(fixture.settingsFolder(), ListFiles::Kind(kind), 0);
    // Few long entries, as a recent list keeps twenty; the first, which the
    // custom text's caption shows, short.
    QStringList entries(7, QString(MaxSettingsFileBytes / 7, QLatin1Char('x')));
    entries.prepend(QStringLiteral("_x"));
    // Cuts the last entry by the excess so the encoded list is exactly size bytes, one byte per
    // 'x' removed.
    entries.last().chop(ListFiles::encode(entries).size() - size);
    const QByteArray usersList = ListFiles::encode(entries);
    // Fails the row if the encoding does not reach the size exactly.
    QCOMPARE(usersList.size(), size);
    fixture.writeFile(path, usersList);
    auto w = fixture.create();

    // The steps run twice; the expected notices list holds at most one entry, so a kept change is
    // reported only once.
    userSteps(*w, steps);
    userSteps(*w, steps);
    QVERIFY(w->close());

    const QString notice =
        QStringLiteral("一覧が 1048576 バイトを超えるため、一覧の変更は %1 に保存されません。");
    QCOMPARE(fixture.notifier.texts(), kept ? QStringList{notice.arg(path)} : QStringList());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A kept list leaves the file byte for byte unchanged; a saved one decodes and holds the added
    // entry.
    if (kept)
        QVERIFY(file.readAll() == usersList);
    else
        QVERIFY(ListFiles::decode(file.readAll()).value().contains(QStringLiteral("ADDED")));
}

// Each row gives settings keys and steps, then FtCmbBx1's expected index, whether the panel opened
// before the steps is still open, and the notices.
void TestTextFooter::charCountFollowsTheCustomText_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("condition");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("count"); // FtCmbBx1's selected index
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<QStringList>("boxes");

    const QByteArray class1 = "FStr_Num=1\nFTCmbBx1=4\n";
    const QByteArray class3 = "FStr_Num=3\nFTCmbBx1=4\n";
    // The custom-text class sets FtCmbBx1 to the text's length minus one: "_kelpa_保護解除" has 11
    // characters and gives index 10, and "_ab" gives 2.
    QTest::newRow("the custom-text class takes the text's length")
        << class1 << QStringList{"RadioGroup1=3"} << 10 << false << QStringList();
    // Any other class leaves the stored index 4, and the panel stays open.
    QTest::newRow("another class leaves the count")
        << class1 << QStringList{"RadioGroup1=0"} << 4 << true << QStringList();
    // FTR_StrNum 9 is past the three custom texts, so there is no text and the index becomes -1.
    QTest::newRow("an empty custom text leaves no count")
        << class1 + "FTR_StrNum=9\n"
        << QStringList{"RadioGroup1=3"} << -1 << false << QStringList();
    // Entry 1 has 13 characters, more than the counts offer; the index stays 4 and the error box
    // shows.
    QTest::newRow("a custom text longer than the counts")
        << class1 + "FTR_StrNum=1\n"
        << QStringList{"RadioGroup1=3"} << 4 << false << QStringList{"エラーしていますこのまま処理をしないでください"};
    QTest::newRow("Enter on a custom text sets the count")
        << class3 << QStringList{"SpFtCmbBx1=_ab", "SpFtCmbBx1:Enter"} << 2 << false << QStringList();
    QTest::newRow("a pick from the custom texts sets the count")
        << class3 << QStringList{"SpFtCmbBx1#2"} << 2 << false << QStringList();
    // A confirmed custom text changes the count only under the custom-text class, and an empty
    // Enter changes nothing but the list; in both rows the panel stays.
    QTest::newRow("Enter under another class leaves the count")
        << class1 << QStringList{"SpFtCmbBx1=_ab", "SpFtCmbBx1:Enter"} << 4 << true << QStringList();
    QTest::newRow("an empty Enter removes only")
        << class3 << QStringList{"SpFtCmbBx1=", "SpFtCmbBx1:Enter"} << 4 << true << QStringList();
    // clang-format on
}

void TestTextFooter::charCountFollowsTheCustomText()
{
    QFETCH(QByteArray, condition);
    QFETCH(QStringList, steps);

    MainWindowFixture fixture;
    // Custom texts of 11, 13 and 3 characters.
    writeList(fixture, ListFiles::Kind::CustomText,
              {QStringLiteral("_kelpa_保護解除"), QStringLiteral("abcdefghijklm"),
               QStringLiteral("_ab")});
    fixture.writeIni("[Condition]\nFldChkBx9=1\n" + condition);
    writeList(fixture, ListFiles::Kind::Footer, Footers);
    auto w = fixture.create();
    // The panel is opened before the steps, so panelOpen shows whether they close it.
    w->FDropWShowExecute();
    QVERIFY(FPnlFrm);
    userSteps(*w, steps);

    QTEST(control<QComboBox>(*w, "FtCmbBx1")->currentIndex(), "count");
    QTEST(FPnlFrm != nullptr, "panelOpen");
    QTEST(fixture.notifier.texts(), "boxes");
}

// Each row gives steps and the field read afterwards, then its expected value, the number of error
// notices, and whether the settings are marked as changed.
void TestTextFooter::optionValues_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("errors");
    QTest::addColumn<bool>("marked"); // with no panel open

    // The settings file already stores index 0, so this row moves to 1 and back to reach "@"
    // through a choice.
    QTest::newRow("left separator @") << QStringList{"RadioGroup2=1", "RadioGroup2=0"} << "DlmtStrL"
                                      << "@" << 0 << false;
    QTest::newRow("left separator _") << QStringList{"RadioGroup2=1"} << "DlmtStrL"
                                      << "_" << 0 << false;
    // Radio group 2's items give "@", "_", "-", a blank and nothing, in that order; radio group 3
    // gives the same at indexes 2 and 4.
    QTest::newRow("left separator -") << QStringList{"RadioGroup2=2"} << "DlmtStrL"
                                      << "-" << 0 << false;
    QTest::newRow("left separator blank") << QStringList{"RadioGroup2=3"} << "DlmtStrL"
                                          << " " << 0 << false;
    QTest::newRow("left separator none") << QStringList{"RadioGroup2=4"} << "DlmtStrL"
                                         << "" << 0 << false;
    QTest::newRow("right separator -") << QStringList{"RadioGroup3=2"} << "DlmtStrR"
                                       << "-" << 0 << false;
    QTest::newRow("right separator none") << QStringList{"RadioGroup3=4"} << "DlmtStrR"
                                          << "" << 0 << false;
    // With no panel open, the separators and the caption alignment leave the settings unmarked,
    // while the text-footer side and the copy limit mark them.
    QTest::newRow("left-side text footer") << QStringList{"JvCheckBox7"} << "FtRMode"
                                           << "0" << 0 << true;
    QTest::newRow("right-side text footer again") << QStringList{"JvCheckBox7", "JvCheckBox7"} << "FtRMode"
                                                  << "1" << 0 << true;
    QTest::newRow("captions aligned by side") << QStringList{"RadioButton1"} << "LRMode"
                                              << "1" << 0 << false;
    QTest::newRow("captions centred") << QStringList{"RadioButton1", "RadioButton2"} << "LRMode"
                                      << "0" << 0 << false;
    // Item 6 of ComboBox1 is 50.
    QTest::newRow("copy limit chosen") << QStringList{"ComboBox1#6"} << "S_Mag"
                                       << "50" << 0 << true;
    QTest::newRow("copy limit typed") << QStringList{"ComboBox1=12"} << "S_Mag"
                                      << "12" << 0 << true;
    QTest::newRow("copy limit zero is taken") << QStringList{"ComboBox1=0"} << "S_Mag"
                                              << "0" << 0 << true;
    // A typed "-" alone is no number yet: the error box shows and the value
    // waits for the digits.
    QTest::newRow("copy limit negative is taken") << QStringList{"ComboBox1=-5"} << "S_Mag"
                                                  << "-5" << 1 << true;
    // Letters give one error and keep the stored 3, unmarked; after a pick of 50, which marks,
    // they keep 50.
    QTest::newRow("letters keep the stored copy limit") << QStringList{"ComboBox1=x"} << "S_Mag"
                                                        << "3" << 1 << false;
    QTest::newRow("letters keep the chosen copy limit") << QStringList{"ComboBox1#6", "ComboBox1=x"} << "S_Mag"
                                                        << "50" << 1 << true;
    // The status panel, set to "hint" before the steps, is emptied when the mouse leaves Panel5.
    QTest::newRow("the status text goes when the mouse leaves") << QStringList{"Panel5:Leave"} << "status"
                                                                << "" << 0 << false;
    // clang-format on
}

void TestTextFooter::optionValues()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, field);

    MainWindowFixture fixture;
    // Starts from a stored copy limit of 3, centred captions and separator index 0 on both sides.
    fixture.writeIni("[Condition]\nMAGNIFICATION=3\nLRMode=0\nDlmtStrLNum=0\nDlmtStrRNum=0\n");
    auto w = fixture.create();
    w->statusPanel(1)->setText(QStringLiteral("hint"));
    userSteps(*w, steps);

    QString value;
    // Reads the row's field through the matching member; any other name reads the status panel.
    if (field == QLatin1String("DlmtStrL"))
        value = w->dlmtStrL();
    else if (field == QLatin1String("DlmtStrR"))
        value = w->dlmtStrR();
    else if (field == QLatin1String("FtRMode"))
        value = QString::number(w->ftRMode());
    else if (field == QLatin1String("LRMode"))
        value = QString::number(w->lrMode());
    else if (field == QLatin1String("S_Mag"))
        value = QString::number(w->sMag());
    else
        value = w->statusPanel(1)->text();
    QTEST(value, "value");
    int errors = 0;
    for (const RecordingNotifier::Shown &shown : fixture.notifier.shown)
        errors += shown.kind == RecordingNotifier::Error;
    QTEST(errors, "errors");
    // Every notice shown must be an error.
    QCOMPARE(fixture.notifier.shown.size(), errors);
    QTEST(w->ModeChgFlg, "marked");
}

// Each row gives the backup box to click, the language, whether the panel is open, and the panel
// caption expected after the click.
void TestTextFooter::backupBoxes_data()
{
    // clang-format off
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("langNum");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<QString>("caption"); // the open panel's

    QTest::newRow("date page, panel closed") << "JvCheckBox1" << 0 << false << "";
    QTest::newRow("text page, panel closed") << "JvCheckBox3" << 0 << false << "";
    QTest::newRow("date page, panel open") << "JvCheckBox1" << 0 << true << "ZQ/Dropパネル~BKmode~";
    QTest::newRow("text page, panel open, English") << "JvCheckBox3" << 1 << true << "ZQ/Drop Panel ~BKmode~";
    // clang-format on
}

// The two boxes agree both ways; the backup action and its stored flag are
// left alone.
void TestTextFooter::backupBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, langNum);
    QFETCH(bool, panelOpen);
    QFETCH(QString, caption);

    MainWindowFixture fixture;
    fixture.writeIni("[Condition]\nFldChkBx9=1\nLang=" + QByteArray::number(langNum) + '\n');
    auto w = fixture.create();
    if (panelOpen)
        w->FDropWShowExecute();
    QCOMPARE(FPnlFrm != nullptr, panelOpen);
    // Kept to check that the second click brings the caption back.
    const QString captionBefore = panelOpen ? FPnlFrm->windowTitle() : QString();

    userStep(*w, box);
    // One click checks both boxes, whichever page it was on, and marks the settings.
    QVERIFY(checked(*w, "JvCheckBox1") && checked(*w, "JvCheckBox3"));
    QVERIFY(w->ModeChgFlg);
    if (panelOpen)
        QCOMPARE(FPnlFrm->windowTitle(), caption);
    // The BkupMode action stays unchecked.
    QVERIFY(!checked(*w, "BkupMode"));
    // The default "-" comes back, so BkupMode_Flg was not written to the file.
    QCOMPARE(ProfileFile(fixture.iniPath())
                 .ReadString(QStringLiteral("Condition"), QStringLiteral("BkupMode_Flg"),
                             QStringLiteral("-")),
             QStringLiteral("-"));

    // A second click unchecks both boxes and restores the caption.
    userStep(*w, box);
    QVERIFY(!checked(*w, "JvCheckBox1") && !checked(*w, "JvCheckBox3"));
    if (panelOpen)
        QCOMPARE(FPnlFrm->windowTitle(), captionBefore);
}

// Each row gives keys, steps and whether the settings get marked. It also gives what became of the
// panel opened before the steps: "open" for the same panel, "reopened" for another one, "closed"
// for none.
void TestTextFooter::settingsChangeAndPanel_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("condition");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("panel"); // "open", "closed" or "reopened"

    const QByteArray plain;
    const QByteArray customClass = "FStr_Num=3\n";
    // The date page.
    QTest::newRow("typing and Enter in the entry field")
        << plain << QStringList{"Edit1=a?", "Edit1:Enter"} << false << "open";
    QTest::newRow("choosing and entering the list")
        << plain << QStringList{"ListBox1@1", "ListBox1:Focus"} << false << "open";
    QTest::newRow("add") << plain << QStringList{"Edit1=_new", "Button18"} << true << "open";
    QTest::newRow("add refused") << plain << QStringList{"Edit1=_bak", "Button18"} << false << "open";
    QTest::newRow("delete") << plain << QStringList{"ListBox1@3", "ListBox1:Focus", "Button20"} << true << "open";
    QTest::newRow("delete refused") << plain << QStringList{"ListBox1@2", "ListBox1:Focus", "Button20"} << false
                                    << "open";
    QTest::newRow("up") << plain << QStringList{"ListBox1@3", "Button3"} << true << "open";
    QTest::newRow("down") << plain << QStringList{"ListBox1@0", "Button8"} << true << "open";
    QTest::newRow("clear") << plain << QStringList{"Button19"} << false << "open";
    // Choosing a slot closes the panel without marking.
    QTest::newRow("slot choice") << plain << QStringList{"QorCmbBx2#3"} << false << "closed";
    QTest::newRow("side button") << plain << QStringList{"BitBtn1"} << false << "open";
    QTest::newRow("calendar on and off") << plain << QStringList{"BitBtn6", "BitBtn6", "BitBtn7", "Button6"} << false
                                         << "open";
    // A picked date replaces the panel with a new one. In the next row, slot 3 stores -1, which
    // comes before the 3 that windowWith adds and so counts, and the panel stays.
    QTest::newRow("date picked") << plain << QStringList{"BitBtn6", "JvMonthCalendar1:Click"} << false << "reopened";
    QTest::newRow("date picked for a slot without choice")
        << QByteArray("QorCmbBx3=-1\n") << QStringList{"BitBtn8", "JvMonthCalendar1:Click"} << false << "open";
    QTest::newRow("undo") << plain << QStringList{"BitBtn12"} << false << "reopened";
    // The separators mark the settings and close the panel.
    QTest::newRow("left separator") << plain << QStringList{"RadioGroup2=2"} << true << "closed";
    QTest::newRow("right separator") << plain << QStringList{"RadioGroup3=2"} << true << "closed";
    QTest::newRow("backup, date page") << plain << QStringList{"JvCheckBox1"} << true << "open";
    QTest::newRow("overwrite, date page") << plain << QStringList{"JvCheckBox2"} << true << "open";
    QTest::newRow("same-form update") << plain << QStringList{"JvCheckBox8"} << true << "open";
    QTest::newRow("mouse leaves the page") << plain << QStringList{"Panel5:Leave"} << false << "open";
    // The text-footer page.
    QTest::newRow("character class") << plain << QStringList{"RadioGroup1=0"} << true << "open";
    // The custom-text class closes the panel, as does a custom text confirmed or picked under it.
    // Under another class, or when the text is only cut, the panel stays.
    QTest::newRow("custom-text class") << plain << QStringList{"RadioGroup1=3"} << true << "closed";
    QTest::newRow("custom text confirmed under its class")
        << customClass << QStringList{"SpFtCmbBx1=_ab", "SpFtCmbBx1:Enter"} << false << "closed";
    QTest::newRow("custom text picked under its class")
        << customClass << QStringList{"SpFtCmbBx1#0"} << false << "closed";
    QTest::newRow("custom text confirmed under another class")
        << plain << QStringList{"SpFtCmbBx1=_ab", "SpFtCmbBx1:Enter"} << false << "open";
    QTest::newRow("custom text cut") << customClass << QStringList{"SpFtCmbBx1=abcdefghijklm"} << false << "open";
    QTest::newRow("text to add confirmed")
        << plain << QStringList{"FtCmbBx2=_new", "FtCmbBx2:Enter"} << false << "open";
    QTest::newRow("text to add picked") << plain << QStringList{"FtCmbBx2#1"} << false << "open";
    QTest::newRow("backup, text page") << plain << QStringList{"JvCheckBox3"} << true << "open";
    QTest::newRow("overwrite, text page") << plain << QStringList{"JvCheckBox4"} << true << "open";
    QTest::newRow("text-footer side") << plain << QStringList{"JvCheckBox7"} << true << "closed";
    QTest::newRow("copy limit") << plain << QStringList{"ComboBox1#2"} << true << "open";
    QTest::newRow("copy limit not a number") << plain << QStringList{"ComboBox1=x"} << false << "open";
    QTest::newRow("start in the tray") << plain << QStringList{"CheckBox1"} << true << "open";
    QTest::newRow("panel at start") << plain << QStringList{"CheckBox5"} << true << "open";
    // The property page.
    QTest::newRow("property check, date footers") << plain << QStringList{"JvCheckBox5"} << true << "open";
    QTest::newRow("property check, text footers") << plain << QStringList{"JvCheckBox6"} << true << "open";
    QTest::newRow("workbooks left open") << plain << QStringList{"JvCheckBox10"} << true << "open";
    QTest::newRow("panel position fixed") << plain << QStringList{"JvCheckBox11"} << true << "open";
    QTest::newRow("panel size fixed") << plain << QStringList{"JvCheckBox12"} << true << "open";
    QTest::newRow("caption alignment") << plain << QStringList{"RadioButton1", "RadioButton2"} << false << "open";
    // clang-format on
}

void TestTextFooter::settingsChangeAndPanel()
{
    QFETCH(QByteArray, condition);
    QFETCH(QStringList, steps);

    MainWindowFixture fixture;
    // The case's keys come first, so a row's QorCmbBx3 wins over the 3 added here.
    auto w = windowWith(fixture, condition + "QorCmbBx3=3\nFldChkBx8=1\n");
    // An Undo needs a date picked first; the pick itself reopens the panel.
    if (steps.contains(QStringLiteral("BitBtn12"))) {
        userSteps(*w,
                  {QStringLiteral("BitBtn7"), QStringLiteral("JvMonthCalendar1:Click"),
                   QStringLiteral("BitBtn7")});
    }
    // A Yes answer is ready for a question the notifier may be asked while the panel opens.
    fixture.notifier.answers = {Notifier::Answer::Yes};
    QVERIFY(w->FDropWShowExecute());
    // The QPointer becomes null if the panel is deleted, so a new panel never compares equal to
    // it.
    QPointer<TFPnlFrm> before = FPnlFrm;
    QVERIFY(before);
    // Cleared so that only the steps' changes are seen.
    w->ModeChgFlg = false;

    userSteps(*w, steps);

    QTEST(w->ModeChgFlg, "marked");
    QString panel = QStringLiteral("closed");
    if (FPnlFrm)
        panel = FPnlFrm == before.data() ? QStringLiteral("open") : QStringLiteral("reopened");
    QTEST(panel, "panel");
    // The FDropWShow action is checked exactly when a panel exists.
    QCOMPARE(checked(*w, "FDropWShow"), FPnlFrm != nullptr);
}

QTEST_MAIN(TestTextFooter)
#include "tst_textfooter.moc"
