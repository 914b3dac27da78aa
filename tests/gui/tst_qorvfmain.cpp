// The settings window's reading pass from a settings file into its controls,
// and the writes back: at exit, at hiding and for one action.
#include "tst_userstep.h"

#include "droppanel/FPnl.h"
#include "main/FullColorGroup.h"
#include "main/RadioGroup.h"
#include "settings/ListFiles.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFileRead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// Turns the given checks into one string of '1' and '0' in the order given, so {true, false, true}
// gives "101" and one comparison covers several boxes at once.
QString flags(std::initializer_list<bool> values)
{
    QString out;
    for (bool v : values)
        out += v ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// One observable state of the window by name, as text, so one table can hold
// the cases of many controls.
QString probe(const TFrmQorvMain &w, const QString &what)
{
    // Position, then size, as "x,y wxh", for example "150,150 340x600".
    if (what == QLatin1String("geometry"))
        return QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height());
    // The four actions StayONTop, FrmSizeable, FrmTPMode and BkupMode in that order, so "1000"
    // means only the first is checked.
    if (what == QLatin1String("actions"))
        return flags({checked(w, "StayONTop"), checked(w, "FrmSizeable"), checked(w, "FrmTPMode"),
                      checked(w, "BkupMode")});
    // Theme0 to Theme4 in order, so a stored style n gives a '1' at index n. A style with no item,
    // such as 7 in the reading table, gives all zeros.
    if (what == QLatin1String("themes"))
        return flags({checked(w, "Theme0"), checked(w, "Theme1"), checked(w, "Theme2"),
                      checked(w, "Theme3"), checked(w, "Theme4")});
    // The two language items, then the window's language number, then only the file name of the
    // help path. section('/', -1) keeps the text after the last slash, so the folder the help file
    // lies in never affects the result.
    if (what == QLatin1String("languages"))
        return flags({checked(w, "Lang0"), checked(w, "Lang1")}) + QLatin1Char(' ')
            + QString::number(w.langNum()) + QLatin1Char(' ')
            + w.helpFilePath().section(QLatin1Char('/'), -1);
    // The reading table shows that ICON_Flg drives the first box and DBox_Flg the second.
    if (what == QLatin1String("startBoxes"))
        return flags({checked(w, "CheckBox1"), checked(w, "CheckBox5")});
    // The two backup boxes. The reading table expects both to follow the single BkupMode_Flg key.
    if (what == QLatin1String("backupBoxes"))
        return flags({checked(w, "JvCheckBox1"), checked(w, "JvCheckBox3")});
    // The left-footer box, then the window's ftRMode flag, so "10" means the box is checked while
    // that flag is off.
    if (what == QLatin1String("leftFooter"))
        return flags({checked(w, "JvCheckBox7"), w.ftRMode()});
    // Item indices of radio groups 2 and 3, then the left and right separator strings in brackets.
    // The brackets keep an empty separator "[]" apart from a single space "[ ]".
    if (what == QLatin1String("separators"))
        return QStringLiteral("%1 %2 [%3] [%4]")
            .arg(w.radioGroup(2).itemIndex())
            .arg(w.radioGroup(3).itemIndex())
            .arg(w.dlmtStrL(), w.dlmtStrR());
    // Item index of radio group 1, or -1 when it has none selected.
    if (what == QLatin1String("deletionClass"))
        return QString::number(w.radioGroup(1).itemIndex());
    if (what == QLatin1String("slider"))
        return QString::number(control<QSlider>(w, "TrackBar1")->value());
    if (what == QLatin1String("magnification"))
        return QString::number(w.sMag());
    // Each colour of the group in lower-case hexadecimal with no prefix or padding, so 0x04F5DCEA
    // prints as "4f5dcea". The count is asked on each pass, so a group of any size is listed in
    // full.
    if (what == QLatin1String("colors")) {
        QStringList out;
        for (int i = 0; i < control<FullColorGroup>(w, "JvFullColorGroup1")->count(); ++i)
            out << QString::number(control<FullColorGroup>(w, "JvFullColorGroup1")->color(i), 16);
        return out.join(QLatin1Char(' '));
    }
    // The texts of ListBox2 as shown. The defaults table expects them in decimal, unlike the
    // hexadecimal of the colours probe.
    if (what == QLatin1String("colorList")) {
        QStringList out;
        for (int i = 0; i < control<QListWidget>(w, "ListBox2")->count(); ++i)
            out << control<QListWidget>(w, "ListBox2")->item(i)->text();
        return out.join(QLatin1Char(' '));
    }
    // Concatenates the captions of the five side buttons, then gives "rtl" or "ltr" from
    // QorCmbBx3's layout direction. A stored Footer3=R, for example, gives "RLRLL rtl" in the
    // reading table.
    if (what == QLatin1String("sides")) {
        QString out;
        for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"})
            out += control<QPushButton>(w, name)->text();
        out += QLatin1Char(' ');
        out += control<>(w, "QorCmbBx3")->layoutDirection() == Qt::RightToLeft
            ? QStringLiteral("rtl")
            : QStringLiteral("ltr");
        return out;
    }
    // Bracketed so that an empty text shows as "[]" and cannot be confused with a missing value.
    if (what == QLatin1String("textToAdd"))
        return QLatin1Char('[') + control<QComboBox>(w, "FtCmbBx2")->currentText()
            + QLatin1Char(']');
    // Current index of the count box, which is -1 when a stored position lies outside its items.
    if (what == QLatin1String("removalCount"))
        return QString::number(control<QComboBox>(w, "FtCmbBx1")->currentIndex());
    // Family, point size, the attribute number, bold and italic as 0 or 1, then the two edit
    // boxes. For attribute 259 the table expects "3 b1 i1".
    if (what == QLatin1String("font"))
        return QStringLiteral("%1 %2 %3 b%4 i%5 %6 %7")
            .arg(w.panelFont().family())
            .arg(w.panelFont().pointSize())
            .arg(w.fontAT())
            .arg(w.panelFont().bold())
            .arg(w.panelFont().italic())
            .arg(control<QLineEdit>(w, "Edit2")->text(), control<QLineEdit>(w, "Edit3")->text());
    // lrMode, then the two alignment radio buttons. The default "001" becomes "110" when LRMode=1.
    if (what == QLatin1String("captionAlign"))
        return flags({w.lrMode(), checked(w, "RadioButton1"), checked(w, "RadioButton2")});
    // The custom-text box's current text in brackets, then item 3 of radio group 1, which the
    // tables expect to show the same entry followed by its character count.
    if (what == QLatin1String("customText"))
        return QLatin1Char('[') + control<QComboBox>(w, "SpFtCmbBx1")->currentText()
            + QStringLiteral("] ") + w.radioGroup(1).itemText(3);
    // Returns a text that no expected value contains, so a misspelt probe name fails its
    // comparison and shows the name.
    return QStringLiteral("unknown probe ") + what;
}

} // namespace

// Checks the settings window's reading pass and its writes back to the settings file, all through
// MainWindowFixture, which gives each test its own settings folder, file paths and recording
// notifier.
class TestQorvFMain : public QObject
{
    Q_OBJECT

private slots:
    void iconsShown();
    void noSettingsFileGivesTheDefaults_data();
    void noSettingsFileGivesTheDefaults();
    void readingPass_data();
    void readingPass();
    void footerListAndSlotRules();
    void unreadableFooterListKeepsPlaceholderAndFile();
    void customTextList_data();
    void customTextList();
    void exitWriteRoundTrip_data();
    void exitWriteRoundTrip();
    void exitWriteKeysInTableOrder();
    void exitWriteSavesListsInTheLanguagesNames();
    void exitWriteSkipped();
    void unwritableSettingsKeepTheProgramOpen();
    void settingsTheWriteOutgrowsDoNotKeepTheProgramOpen_data();
    void settingsTheWriteOutgrowsDoNotKeepTheProgramOpen();
    void refusedValueLeavesTheWholeFileAsItWas();
    void hideWriteLeavesOutPositionsAndSides();
    void hideWithoutChangeWritesNothing();
    void saveActionFlag_data();
    void saveActionFlag();
    void engineHostReadsTheControls_data();
    void engineHostReadsTheControls();
};

// Each row pairs a probe name with the text it must give when the settings folder holds no file at
// all.
void TestQorvFMain::noSettingsFileGivesTheDefaults_data()
{
    // clang-format off
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    // The default height 500 is below the window's minimum.
    QTest::newRow("placement") << "geometry" << "150,150 340x600";
    QTest::newRow("actions: stay on top only") << "actions" << "1000";
    QTest::newRow("style 0") << "themes" << "10000";
    // Lang0 is checked and the language number is 0. The help file is the one without a language
    // suffix, where Lang=1 in the reading table gives the _ENU file.
    QTest::newRow("Japanese") << "languages" << "10 0 VantiroHlp.chm";
    QTest::newRow("multiplier") << "magnification" << "1";
    QTest::newRow("both separators @") << "separators" << "0 0 [@] [@]";
    QTest::newRow("deletion class item 1") << "deletionClass" << "1";
    QTest::newRow("transparency") << "slider" << "25";
    // The design family at size 11 with attribute 0, neither bold nor italic. The two edit boxes
    // show the same family and size.
    QTest::newRow("panel font") << "font" << "Meiryo UI 11 0 b0 i0 Meiryo UI 11";
    // The four default colours in the colours probe's hexadecimal form.
    QTest::newRow("default colours") << "colors" << "4f5dcea 4d8f0c4 4e4e4d6 4f6f0fa";
    // The same four defaults as ListBox2 must show them, built with arg() so that the decimal
    // texts come from the same constants.
    QTest::newRow("colour list in decimal") << "colorList"
                                            << QStringLiteral("%1 %2 %3 %4")
                                                   .arg(0x04F5DCEA).arg(0x04D8F0C4).arg(0x04E4E4D6).arg(0x04F6F0FA);
    QTest::newRow("all sides L") << "sides" << "LLLLL ltr";
    // With no custom-text file, the box shows the fallback entry, and item 3 of the deletion class
    // shows it followed by a count.
    QTest::newRow("no custom-text file") << "customText" << "[_kelpa_保護解除] _kelpa_保護解除(11文字)";
    QTest::newRow("text to add is empty") << "textToAdd" << "[]";
    QTest::newRow("caption alignment centred") << "captionAlign" << "001";
    // clang-format on
}

// The icons are read by hand, so a wrong name or format would go unnoticed.
void TestQorvFMain::iconsShown()
{
    // Each test builds its own fixture and window, so no state passes from one test to the next.
    MainWindowFixture fixture;
    auto w = fixture.create();
    QVERIFY(!w->windowIcon().isNull());
    // Each of the four actions must exist and carry an icon. The name is the failure message, and
    // the null check runs first so that a missing action fails rather than being dereferenced.
    for (const char *name : {"FDropWShow", "NormalFrm", "PrgExit", "ToolButton1"}) {
        const QAction *action = control<QAction>(*w, name);
        QVERIFY2(action && !action->icon().isNull(), name);
    }
}

void TestQorvFMain::noSettingsFileGivesTheDefaults()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    MainWindowFixture fixture;
    auto w = fixture.create();
    // One probe per row, so a failing row names exactly the control that is wrong.
    QCOMPARE(probe(*w, what), expected);
    // Filling the controls from the defaults must not count as a change by the user.
    QVERIFY(!w->ModeChgFlg);
    // A start with no settings file must show no notice at all.
    QVERIFY(fixture.notifier.shown.isEmpty());
    // Start-up creates no settings file.
    QVERIFY(!QFile::exists(fixture.iniPath()));
}

// Each row gives the settings file's bytes, a probe name and the text that probe must show after
// the reading pass.
void TestQorvFMain::readingPass_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");

    // A word that is not a number leaves the key at its default. Here that is 1, so stay on top
    // stays checked.
    QTest::newRow("word true in a default-1 boolean") << QByteArray("[Window]\nFormStyle=true\n") << "actions" << "1000";
    // The same word in a key whose default is 0 leaves the box unchecked, so the word is not read
    // as true.
    QTest::newRow("word true in a default-0 boolean") << QByteArray("[Condition]\nICON_Flg=true\n") << "startBoxes" << "00";
    // Any nonzero integer counts as true, negative ones included.
    QTest::newRow("2 and -1 are true") << QByteArray("[Condition]\nICON_Flg=2\nDBox_Flg=-1\n") << "startBoxes" << "11";
    // A 0x prefix is read as a hexadecimal number.
    QTest::newRow("hex 0x1 is true") << QByteArray("[Condition]\nICON_Flg=0x1\n") << "startBoxes" << "10";
    QTest::newRow("Lang 0x1") << QByteArray("[Condition]\nLang=0x1\n") << "languages" << "01 1 VantiroHlp_ENU.chm";
    // A $ prefix is read as hexadecimal too, giving language 1 as 0x1 does.
    QTest::newRow("Lang $1") << QByteArray("[Condition]\nLang=$1\n") << "languages" << "01 1 VantiroHlp_ENU.chm";
    // The number 2 is kept as the language number, while neither item is checked and the help file
    // stays the one without a suffix.
    QTest::newRow("Lang 2 checks neither") << QByteArray("[Condition]\nLang=2\n") << "languages" << "00 2 VantiroHlp.chm";
    QTest::newRow("style 3") << QByteArray("[Condition]\nTheme=3\n") << "themes" << "00010";
    QTest::newRow("style 7 sets none") << QByteArray("[Condition]\nTheme=7\n") << "themes" << "00000";
    // An index above the items is clamped to the last one, 4, whose separator shows as empty. The
    // right index 2 is kept and shows "-".
    QTest::newRow("separator beyond the items: last")
        << QByteArray("[Condition]\nDlmtStrLNum=9\nDlmtStrRNum=2\n") << "separators" << "4 2 [] [-]";
    // Any index below -1 becomes -1, no item selected, and the left separator stays empty.
    QTest::newRow("separator below -1: none, stays empty")
        << QByteArray("[Condition]\nDlmtStrLNum=-5\nDlmtStrRNum=3\n") << "separators" << "-1 3 [] [ ]";
    // 7 is clamped to the last item, 3.
    QTest::newRow("deletion class beyond the items") << QByteArray("[Condition]\nFStr_Num=7\n") << "deletionClass" << "3";
    // The transparency is clamped into 0 to 100, at either end.
    QTest::newRow("transparency above 100") << QByteArray("[Condition]\nTrns_Num=250\n") << "slider" << "100";
    QTest::newRow("transparency below 0") << QByteArray("[Condition]\nTrns_Num=-4\n") << "slider" << "0";
    // The one backup-mode key must check both backup boxes.
    QTest::newRow("backup mode reaches both boxes") << QByteArray("[Condition]\nBkupMode_Flg=1\n") << "backupBoxes" << "11";
    // It also checks the BkupMode action. With FormStyle=0 and FormTPMode=1 this gives "0011".
    QTest::newRow("backup mode in the action")
        << QByteArray("[Condition]\nBkupMode_Flg=1\n[Window]\nFormStyle=0\nFormTPMode=1\n") << "actions" << "0011";
    QTest::newRow("text footer on the left") << QByteArray("[Condition]\nLeftF_Flg=1\n") << "leftFooter" << "10";
    // 255 prints as "ff". A stored 0, a non-number and a missing key all give that slot's default
    // colour.
    QTest::newRow("stored colour 0 is the default")
        << QByteArray("[FullColor]\nColor1=255\nColor2=0\nColor3=junk\n") << "colors" << "ff 4d8f0c4 4e4e4d6 4f6f0fa";
    // Only an upper-case R picks the right side. Lower-case r, an empty value and a missing key
    // all give L, and Footer3=R also turns QorCmbBx3 right to left.
    QTest::newRow("sides: R, lower-case r, empty")
        << QByteArray("[FooterLR]\nFooter1=R\nFooter2=r\nFooter3=R\nFooter4=\n") << "sides" << "RLRLL rtl";
    // A key present but empty gives an empty text, not the default.
    QTest::newRow("empty text to add is not the default")
        << QByteArray("[Condition]\nFTCmbBx2=\n") << "textToAdd" << "[]";
    // A stored text is shown even when the box's list does not hold it.
    QTest::newRow("text to add kept over the list") << QByteArray("[Condition]\nFTCmbBx2=_x\n") << "textToAdd" << "[_x]";
    QTest::newRow("character count position") << QByteArray("[Condition]\nFTCmbBx1=3\n") << "removalCount" << "3";
    // 40 lies outside the box's items, so nothing is selected.
    QTest::newRow("character count outside") << QByteArray("[Condition]\nFTCmbBx1=40\n") << "removalCount" << "-1";
    // 259 is 256 + 3. Only the low byte, 3, is kept, and it turns on both bold and italic.
    QTest::newRow("font attribute keeps its low byte")
        << QByteArray("[Condition]\nFont_Name=Noto Sans\nFont_Size=14\nFont_Atribute=259\n") << "font"
        << "Noto Sans 14 3 b1 i1 Noto Sans 14";
    // An empty family name keeps the design font and its size.
    QTest::newRow("empty font name keeps the design")
        << QByteArray("[Condition]\nFont_Name=\n") << "font" << "Meiryo UI 11 0 b0 i0 Meiryo UI 11";
    // LRMode=1 sets lrMode and swaps which radio button is checked, so the default "001" becomes
    // "110".
    QTest::newRow("caption alignment by side") << QByteArray("[Condition]\nLRMode=1\n") << "captionAlign" << "110";
    QTest::newRow("placement read") << QByteArray("[Window]\nLeft=20\nTop=30\nWidth=400\nHeight=650\n") << "geometry"
                                    << "20,30 400x650";
    // Negative Left and Top are pulled back to 0,0. Width and height keep their defaults.
    QTest::newRow("left of the desktop and above it pulled back")
        << QByteArray("[Window]\nLeft=-3000\nTop=-40\n") << "geometry" << "0,0 340x600";
    // Left 700 is moved back to 400 while the width stays 400.
    QTest::newRow("beyond the right edge pulled back")
        << QByteArray("[Window]\nLeft=700\nTop=10\nWidth=400\n") << "geometry" << "400,10 400x600";
    // With BoxPos_Flg=1 the stored position is used unchanged, even off the right edge.
    QTest::newRow("fixed position is not pulled back")
        << QByteArray("[Window]\nLeft=700\nTop=10\nWidth=400\n[Condition]\nBoxPos_Flg=1\n") << "geometry"
        << "700,10 400x600";
    // clang-format on
}

void TestQorvFMain::readingPass()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    MainWindowFixture fixture;
    // The file must be in place before create(), because the reading pass runs while the window is
    // built.
    fixture.writeIni(ini);
    auto w = fixture.create();
    QCOMPARE(probe(*w, what), expected);
    // Values put into the controls by the reading pass must not mark the session as changed.
    QVERIFY(!w->ModeChgFlg);
    // The handlers that ran while the values went in wrote nothing; a start
    // that shows the settings window lets the drop panel add its own section.
    QFile file(fixture.iniPath());
    // The file must still exist and be readable after the reading pass.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    // The bytes written by the test must be unchanged at the start of the file, so no handler
    // rewrote a key.
    QCOMPARE(after.left(ini.size()), ini);
    // Anything after the original bytes may only be one [WindowFD] section. mid(1) skips that
    // header's own bracket, so a second section or any other '[' fails, and the appended bytes are
    // the message.
    const QByteArray added = after.mid(ini.size());
    QVERIFY2(added.isEmpty() || (added.startsWith("[WindowFD]\n") && !added.mid(1).contains('[')),
             added.constData());
}

void TestQorvFMain::footerListAndSlotRules()
{
    MainWindowFixture fixture;
    // A footer list that starts with Bom and ends each of its four entries with a bare CR. One
    // entry has a leading space and one is only two spaces.
    fixture.writeFile(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt")),
                      Bom + QByteArray("yyyymmdd\r（なし）\r _bak\r  \r"));
    // All five slot boxes are on, and the slots point at positions 0, 1, 7, 3 and 2.
    fixture.writeIni(
        "[Condition]\nFldChkBx1=1\nFldChkBx2=1\nFldChkBx3=1\nFldChkBx4=1\nFldChkBx5=1\n"
        "QorCmbBx1=0\nQorCmbBx2=1\nQorCmbBx3=7\nQorCmbBx4=3\nQorCmbBx5=2\n");
    auto w = fixture.create();

    // Entries are kept exactly as written: a bare CR separates them, and leading spaces are not
    // trimmed.
    QCOMPARE(w->listBox1Items(), QStringList({"yyyymmdd", "（なし）", " _bak", "  "}));
    // Each slot box holds one item per list entry, here four.
    QCOMPARE(control<QComboBox>(*w, "QorCmbBx5")->count(), 4);
    // A position outside the list and a blank entry switch the slot off.
    QCOMPARE(flags({checked(*w, "FldChkBx1"), checked(*w, "FldChkBx2"), checked(*w, "FldChkBx3"),
                    checked(*w, "FldChkBx4"), checked(*w, "FldChkBx5")}),
             QStringLiteral("11001"));
    // A removal slot has neither side nor date button.
    QCOMPARE(flags({control<>(*w, "BitBtn1")->isEnabled(), control<>(*w, "BitBtn2")->isEnabled(),
                    control<>(*w, "BitBtn5")->isEnabled()}),
             QStringLiteral("101"));
    // The second slot's buttons are disabled here too, in the second row of buttons, as they were
    // in the first.
    QCOMPARE(flags({control<>(*w, "BitBtn6")->isEnabled(), control<>(*w, "BitBtn7")->isEnabled(),
                    control<>(*w, "BitBtn10")->isEnabled()}),
             QStringLiteral("101"));
    // One bit per slot that stays on, slot n at bit n-1. Slots 1, 2 and 5 give 1 + 2 + 16 = 19.
    QCOMPARE(w->enabledAreaMask(), quint16(1 | 2 | 16));
    // Slot 5's entry keeps its leading space, so only a line of spaces alone counts as blank.
    QCOMPARE(w->slotEntry(5), QStringLiteral(" _bak"));
}

void TestQorvFMain::unreadableFooterListKeepsPlaceholderAndFile()
{
    MainWindowFixture fixture;
    const QString listPath = fixture.inSettings(QStringLiteral("$uQorv_Name.Txt"));
    // The same Bom, then one line holding a byte that cannot be read as text.
    const QByteArray unreadable = Bom + QByteArray("yymmdd\r\nbad \xFF byte\r\n");
    fixture.writeFile(listPath, unreadable);
    fixture.writeIni("[Condition]\nQorCmbBx1=0\nFldChkBx1=1\n");
    auto w = fixture.create();

    // The whole list is dropped, not just the bad line.
    QVERIFY(w->listBox1Items().isEmpty());
    // The first slot shows a placeholder text instead of an entry.
    QCOMPARE(control<QComboBox>(*w, "QorCmbBx1")->currentText(), QStringLiteral("「秘」"));
    // The slot box stays checked, although position 0 does not exist in the now empty list.
    QVERIFY(checked(*w, "FldChkBx1"));

    // The exit-time write runs here. The next check shows that it leaves the list file as it was.
    w->FormClose();
    QFile file(listPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte for byte the same file, so the unreadable list is never overwritten with the empty one.
    QCOMPARE(file.readAll(), unreadable);
}

// Each row gives a custom-text list file's bytes, the stored position FTR_StrNum, an optional
// language override and the customText probe's expected text.
void TestQorvFMain::customTextList_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("expected");

    // Position 1 picks "_bcd". Item 3 then shows it with its count of 4 characters.
    QTest::newRow("entry at the position") << QByteArray("_a\r\n_bcd\r\n") << 1 << "" << "[_bcd] _bcd(4文字)";
    // A position past the end, a negative one or an empty list leaves the box empty, and item 3
    // falls back to the fallback entry.
    QTest::newRow("position beyond the list") << QByteArray("_a\r\n_bcd\r\n") << 5 << "" << "[] _kelpa_保護解除";
    QTest::newRow("negative position") << QByteArray("_a\r\n") << -1 << "" << "[] _kelpa_保護解除";
    QTest::newRow("empty list") << QByteArray() << 0 << "" << "[] _kelpa_保護解除";
    // With the English override the list file for language 1 is read, and the count uses an
    // English suffix.
    QTest::newRow("English entry") << QByteArray("_ab\r\n") << 0 << "ENU" << "[_ab] _ab(3Char)";
    // clang-format on
}

void TestQorvFMain::customTextList()
{
    QFETCH(QByteArray, list);
    QFETCH(int, position);
    QFETCH(QString, override);
    QFETCH(QString, expected);
    MainWindowFixture fixture;
    if (!override.isEmpty())
        fixture.setLanguageOverride(override);
    // The list file must carry the name for the language in use: language 0 normally, language 1
    // under the override.
    fixture.writeFile(fixture.inSettings(ListFiles::fileName(ListFiles::Kind::CustomText,
                                                             override.isEmpty() ? 0 : 1)),
                      list);
    // The position is written into the settings file, so the reading pass, not the test, picks the
    // entry.
    fixture.writeIni(QStringLiteral("[Condition]\nFTR_StrNum=%1\n").arg(position).toUtf8());
    auto w = fixture.create();
    QCOMPARE(probe(*w, QStringLiteral("customText")), expected);
}

// Each row gives starting settings, then the section, key and exact value the exit-time write must
// leave.
void TestQorvFMain::exitWriteRoundTrip_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");

    // No settings file at all: the test writes none when the bytes are empty.
    const QByteArray none;
    QTest::newRow("stay on top by default") << none << "Window" << "FormStyle" << "1";
    // The default height 500 is below the window's minimum, so 600 is written.
    QTest::newRow("height raised to the minimum") << none << "Window" << "Height" << "600";
    // Keys with no control behind them, such as ButtonSize and CmdMode, are written back as they
    // were read.
    QTest::newRow("kept value") << QByteArray("[Window]\nButtonSize=7\n") << "Window" << "ButtonSize" << "7";
    QTest::newRow("kept command mode") << QByteArray("[Condition]\nCmdMode=5\n") << "Condition" << "CmdMode" << "5";
    // Whatever was stored, DataPath is written as an empty value.
    QTest::newRow("data path always empty") << QByteArray("[Condition]\nDataPath=/x\n") << "Condition" << "DataPath" << "";
    QTest::newRow("separator clamped") << QByteArray("[Condition]\nDlmtStrLNum=9\n") << "Condition" << "DlmtStrLNum" << "4";
    QTest::newRow("no separator selected") << QByteArray("[Condition]\nDlmtStrRNum=-5\n") << "Condition"
                                           << "DlmtStrRNum" << "-1";
    // Backup mode read at start checks FCopy_Flg, which is then written as 1.
    QTest::newRow("backup box from the action") << QByteArray("[Condition]\nBkupMode_Flg=1\n") << "Condition"
                                                << "FCopy_Flg" << "1";
    QTest::newRow("slider clamped") << QByteArray("[Condition]\nTrns_Num=250\n") << "Condition" << "Trns_Num" << "100";
    // A stored 0 is read as the default colour, so the default is what goes back, in decimal.
    QTest::newRow("colour 0 written as the default") << QByteArray("[FullColor]\nColor2=0\n") << "FullColor" << "Color2"
                                                     << QString::number(0x04D8F0C4);
    // A lower-case r was read as the left side, so it is written back as L.
    QTest::newRow("lower-case side written as L") << QByteArray("[FooterLR]\nFooter3=r\n") << "FooterLR" << "Footer3" << "L";
    QTest::newRow("right side") << QByteArray("[FooterLR]\nFooter2=R\n") << "FooterLR" << "Footer2" << "R";
    // Both stored positions come back as 0, the rows name a fallback list for each.
    QTest::newRow("fallback adding list resets its position")
        << QByteArray("[Condition]\nFTRBk_StrNum=4\n") << "Condition" << "FTRBk_StrNum" << "0";
    QTest::newRow("fallback custom text resets its position")
        << QByteArray("[Condition]\nFTR_StrNum=3\n") << "Condition" << "FTR_StrNum" << "0";
    QTest::newRow("text to add") << QByteArray("[Condition]\nFTCmbBx2=(old)\n") << "Condition" << "FTCmbBx2" << "(old)";
    // Only the low byte of 259 was kept by the reading pass, so 3 is written.
    QTest::newRow("font attribute") << QByteArray("[Condition]\nFont_Atribute=259\n") << "Condition"
                                    << "Font_Atribute" << "3";
    // A slot box left with no item selected is written as -1.
    QTest::newRow("slot with nothing selected") << none << "Condition" << "QorCmbBx4" << "-1";
    QTest::newRow("area box") << QByteArray("[Condition]\nFldChkBx8=1\n") << "Condition" << "FldChkBx8" << "1";
    QTest::newRow("start box") << QByteArray("[Condition]\nICON_Flg=1\n") << "Condition" << "ICON_Flg" << "1";
    // Keys the window does not know survive the rewrite of their section.
    QTest::newRow("unknown key kept") << QByteArray("[Condition]\nOther=keep me\n") << "Condition" << "Other"
                                      << "keep me";
    // clang-format on
}

void TestQorvFMain::exitWriteRoundTrip()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, written);
    MainWindowFixture fixture;
    // Rows without bytes start with no settings file, so the write creates the file.
    if (!ini.isEmpty())
        fixture.writeIni(ini);
    auto w = fixture.create();
    fixture.notifier.shown.clear(); // the drop panel's notices at start are not the write's
    // FormClose runs the exit-time write directly, without showing or closing the window.
    w->FormClose();
    // "<missing>" as the default keeps a missing key apart from the empty value that DataPath
    // expects.
    QCOMPARE(ProfileFile(fixture.iniPath()).ReadString(section, key, QStringLiteral("<missing>")),
             written);
    // A write that succeeds must show nothing.
    QVERIFY(fixture.notifier.shown.isEmpty());
}

// Every key of the settings table, and in its order, when the file is new.
void TestQorvFMain::exitWriteKeysInTableOrder()
{
    // A fresh folder, so the file the exit writes holds nothing but that write.
    MainWindowFixture fixture;
    auto w = fixture.create();
    w->FormClose();

    QFile file(fixture.iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList written;
    QString section;
    // A header line sets the current section, and each key line adds "section/key". Blank lines
    // and lines without '=' are skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith('['))
            section = QString::fromUtf8(line.mid(1, line.indexOf(']') - 1));
        else if (line.contains('='))
            written << section + QLatin1Char('/') + QString::fromUtf8(line.left(line.indexOf('=')));
    }

    QStringList expected;
    // Prefixes each key with its section, in the same form as the parsed lines.
    const auto add = [&expected](const char *sectionName, const QStringList &keys) {
        for (const QString &k : keys)
            expected << QString::fromLatin1(sectionName) + QLatin1Char('/') + k;
    };
    // The exact order, with no other key between, is compared, so a missing, extra or moved key
    // fails.
    add("Window",
        {"Left", "Top", "Width", "Height", "ButtonSize", "FormStyle", "FormSizeable",
         "FormTPMode"});
    // The box keys follow the table's order, FldChkBx9 before FldChkBx8, and there is no
    // FldChkBx6.
    add("Condition", {"Theme",       "Lang",      "MAGNIFICATION", "CmdMode",       "DlmtStrLNum",
                      "DlmtStrRNum", "DataPath",  "ICON_Flg",      "DBox_Flg",      "BkupMode_Flg",
                      "Copy_Flg",    "Over_Flg",  "FCopy_Flg",     "FOver_Flg",     "HPrpty_Flg",
                      "FPrpty_Flg",  "LeftF_Flg", "FExchg_Flg",    "OpExcel_Flg",   "BoxPos_Flg",
                      "BoxSize_Flg", "FldChkBx1", "FldChkBx2",     "FldChkBx3",     "FldChkBx4",
                      "FldChkBx5",   "FldChkBx7", "FldChkBx9",     "FldChkBx8",     "QorCmbBx1",
                      "QorCmbBx2",   "QorCmbBx3", "QorCmbBx4",     "QorCmbBx5",     "FTCmbBx1",
                      "FTCmbBx2",    "FStr_Num",  "Trns_Num",      "FTR_StrNum",    "FTRBk_StrNum",
                      "Font_Name",   "Font_Size", "Font_Color",    "Font_Atribute", "LRMode"});
    add("FullColor", {"Color1", "Color2", "Color3", "Color4"});
    add("FooterLR", {"Footer1", "Footer2", "Footer3", "Footer4", "Footer5"});
    QCOMPARE(written, expected);
}

void TestQorvFMain::exitWriteSavesListsInTheLanguagesNames()
{
    MainWindowFixture fixture;
    // The override makes the session English, so the lists must carry the _ENU names.
    fixture.setLanguageOverride(QStringLiteral("ENU"));
    auto w = fixture.create();
    w->FormClose();

    using ListFiles::Kind;
    // The footer list is written with no entries in a fresh folder.
    QCOMPARE(ListFiles::load(fixture.inSettings(QStringLiteral("$uQorv_Name_ENU.Txt"))).entries,
             QStringList());
    // The custom-text list gets its one English default entry.
    QCOMPARE(ListFiles::load(fixture.inSettings(QStringLiteral("$uFtr_Name_ENU.Txt"))).entries,
             QStringList({"_kelpa_Unprotected"}));
    // The fallback list gets its six default entries in this order.
    QCOMPARE(ListFiles::load(fixture.inSettings(QStringLiteral("$uFtrBk_Name_ENU.Txt"))).entries,
             QStringList({"_bak", "(bak)", "_org", "(org)", "_old", "(old)"}));
    // No list is written under the name without a suffix.
    QVERIFY(!QFile::exists(fixture.inSettings(QStringLiteral("$uQorv_Name.Txt"))));
    // -9 as the default makes a missing Lang key fail. The language is written as 1.
    QCOMPARE(ProfileFile(fixture.iniPath())
                 .ReadInteger(QStringLiteral("Condition"), QStringLiteral("Lang"), -9),
             1);
}

void TestQorvFMain::exitWriteSkipped()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    // With the flag off, the exit writes no settings file at all.
    w->setCommonConfigFlg(false);
    w->FormClose();
    QVERIFY(!QFile::exists(fixture.iniPath()));

    // After a language switch the settings are written, the lists are not.
    w->setCommonConfigFlg(true);
    // A language switch during the session: the settings file is written, and the list files are
    // not.
    w->LangChg = true;
    w->FormClose();
    QVERIFY(QFile::exists(fixture.iniPath()));
    // The folder holds the settings file and nothing else.
    QCOMPARE(QDir(fixture.settingsFolder()).entryList(QDir::Files), QStringList({"Vantiro.ini"}));
}

// Every exit attempt on a settings file that cannot be written shows the
// error and leaves the program open with the session's changes; once the
// file can be written again, the exit goes through.
void TestQorvFMain::unwritableSettingsKeepTheProgramOpen()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    // Shown, so that close() goes through the window's close handling and can be refused.
    w->show();
    // The folder disappears under the running program: no write can succeed.
    QVERIFY(QDir(fixture.settingsFolder()).removeRecursively());
    // The error text is the file's path followed by a fixed message.
    const QString error = fixture.iniPath() + QStringLiteral(" に書き込めません");

    for (int attempt = 1; attempt <= 2; ++attempt) {
        // close() returns false: the exit is refused while the write fails.
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        // The notices add up, so attempt n finds n copies, and each attempt shows the error
        // exactly once.
        QCOMPARE(fixture.notifier.texts(), QStringList(attempt, error));
        QCOMPARE(fixture.notifier.shown.last().kind, RecordingNotifier::Error);
    }

    // With the folder back, the write can succeed.
    QVERIFY(QDir().mkpath(fixture.settingsFolder()));
    // The same window now closes on the first try, and the file exists.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QVERIFY(QFile::exists(fixture.iniPath()));
    // The successful exit adds no notice to the two errors.
    QCOMPARE(fixture.notifier.shown.size(), 2);
}

void TestQorvFMain::settingsTheWriteOutgrowsDoNotKeepTheProgramOpen_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("panelOpen"); // the exit then asks
    QTest::addColumn<QString>("box"); // %1: the settings file's path

    // The message for the size limit in the first language. %1 is filled with the settings file's
    // path.
    const QString tooLarge = QStringLiteral(
        "%1 に書き込めません（1048576 バイトを超えるため）。ファイルは変更せずにそのまま残し、今回の設定の変更は保存しません。");
    // Each row runs its steps through userSteps, by action name or "control=value", before the one
    // close.
    QTest::newRow("the exit") << 0 << QStringList{"NormalFrm"} << false << tooLarge;
    // With the drop panel opened, the exit asks a question, and the queued Yes answers it.
    QTest::newRow("Yes to the exit question with the panel open")
        << 0 << QStringList{"NormalFrm", "FDropWShow"} << true << tooLarge;
    // Changes followed by hides run the hide-time write twice before the exit. The message must
    // still appear only once.
    QTest::newRow("changes hidden twice, then the exit")
        << 0 << QStringList{"NormalFrm", "RadioGroup1=1", "NormalFrm", "NormalFrm", "RadioGroup1=2",
                            "NormalFrm", "NormalFrm"}
        << false << tooLarge;
    // Lang=1 gives the English message.
    QTest::newRow("English") << 1 << QStringList{"NormalFrm"} << false
        << QStringLiteral("%1 cannot be written: it would be larger than 1048576 bytes. "
                          "The file is left as it is, and this session's settings are not saved to it.");
    // clang-format on
}

// A settings file read at the limit, exactly 1 MB, that the exit-time write
// would make a few bytes larger: said once, whichever write finds it first,
// and the program ends on the first close (on Yes where the exit asks),
// leaving the file as it was.
void TestQorvFMain::settingsTheWriteOutgrowsDoNotKeepTheProgramOpen()
{
    QFETCH(int, langNum);
    QFETCH(QStringList, steps);
    QFETCH(bool, panelOpen);
    QFETCH(QString, box);
    MainWindowFixture fixture;
    // The values to keep, then a line starting with ';' that the padding fills.
    QByteArray before = "[Condition]\nLang=" + QByteArray::number(langNum) + "\nFldChkBx7=1\n;";
    // Pads with 'x' so that prefix, padding and the final newline add up to exactly
    // MaxSettingsFileBytes.
    before += QByteArray(MaxSettingsFileBytes - before.size() - 1, 'x') + '\n';
    QCOMPARE(before.size(), MaxSettingsFileBytes);
    fixture.writeIni(before);
    // A panel opened with less than two footers would say so first.
    fixture.writeFile(
        ListFiles::filePath(fixture.settingsFolder(), ListFiles::Kind::Footer, langNum),
        ListFiles::encode({QStringLiteral("yyyymmdd"), QStringLiteral("yymmdd")}));
    // The only answer queued, used just where the exit asks.
    fixture.notifier.answers = {Notifier::Answer::Yes};
    auto w = fixture.create();
    userSteps(*w, steps);
    // The steps must have left the panel open exactly where the row says.
    QCOMPARE(FPnlFrm != nullptr, panelOpen);

    // The first close succeeds, whatever the file size.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QCOMPARE(FPnlFrm, nullptr);
    QStringList said;
    int asked = 0;
    // Questions are counted. Everything else is kept as text.
    for (const RecordingNotifier::Shown &shown : std::as_const(fixture.notifier.shown)) {
        if (shown.kind == RecordingNotifier::Question)
            ++asked;
        else
            said << shown.text;
    }
    // Only the row with the panel open is asked, and only once.
    QCOMPARE(asked, panelOpen ? 1 : 0);
    // Exactly one message, with the settings file's path filled in.
    QCOMPARE(said, QStringList{box.arg(fixture.iniPath())});
    QFile ini(fixture.iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The file, comment line and padding included, is left byte for byte as it was.
    QVERIFY(ini.readAll() == before);
}

// The exit-time write is one replacement of the file: a value refused late
// in the pass (a text to add holding a line break) leaves every key before
// it unwritten too, instead of a file with old and new values mixed.
void TestQorvFMain::refusedValueLeavesTheWholeFileAsItWas()
{
    MainWindowFixture fixture;
    // A file holding only a transparency of 40.
    const QByteArray before = "[Condition]\nTrns_Num=40\n";
    fixture.writeIni(before);
    auto w = fixture.create();
    // A change that the write would put in the file before it reaches the text to add.
    control<QSlider>(*w, "TrackBar1")->setValue(60);
    // A text to add holding a line break, which the write refuses.
    control<QComboBox>(*w, "FtCmbBx2")->setEditText(QStringLiteral("_a\nb"));

    w->FormClose();

    QFile ini(fixture.iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Trns_Num is still 40, so the earlier change was not written either.
    QCOMPARE(ini.readAll(), before);
    // The refusal shows the same error as an unwritable file, once.
    QCOMPARE(fixture.notifier.texts(),
             QStringList{fixture.iniPath() + QStringLiteral(" に書き込めません")});
}

void TestQorvFMain::hideWriteLeavesOutPositionsAndSides()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    // The first run shows the window, and the second hides it.
    w->NormalFrmExecute();
    QVERIFY(w->isVisible());
    // Marks the session as changed, so the hide runs its write.
    w->ModeChgFlg = true;
    // A position that the hide-time write must not save.
    w->FTR_StrNum = 3;
    w->NormalFrmExecute();
    QVERIFY(!w->isVisible());

    const ProfileFile ini(fixture.iniPath());
    // The slider's default, 25, is written by the hide.
    QCOMPARE(ini.ReadString(QStringLiteral("Condition"), QStringLiteral("Trns_Num"), QString()),
             QStringLiteral("25"));
    // A default colour is written in decimal.
    QCOMPARE(ini.ReadString(QStringLiteral("FullColor"), QStringLiteral("Color4"), QString()),
             QString::number(0x04F6F0FA));
    // FTR_StrNum is left out, despite the 3 set above.
    QCOMPARE(ini.ReadString(QStringLiteral("Condition"), QStringLiteral("FTR_StrNum"),
                            QStringLiteral("<none>")),
             QStringLiteral("<none>"));
    // The side keys are left out too.
    QCOMPARE(ini.ReadString(QStringLiteral("FooterLR"), QStringLiteral("Footer1"),
                            QStringLiteral("<none>")),
             QStringLiteral("<none>"));
    // The custom-text list is written, and the fallback list is not.
    QVERIFY(QFile::exists(fixture.inSettings(QStringLiteral("$uFtr_Name.Txt"))));
    QVERIFY(!QFile::exists(fixture.inSettings(QStringLiteral("$uFtrBk_Name.Txt"))));
    // The hide write leaves the change flag set.
    QVERIFY(w->ModeChgFlg);
}

void TestQorvFMain::hideWithoutChangeWritesNothing()
{
    MainWindowFixture fixture;
    auto w = fixture.create();
    // The window is shown and hidden with no change in between.
    w->NormalFrmExecute();
    w->NormalFrmExecute();
    // Only the drop panel, opened and closed by each run, writes its own keys.
    const ProfileFile ini(fixture.iniPath());
    // No key of the window's own is written.
    QCOMPARE(
        ini.ReadString(QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("<none>")),
        QStringLiteral("<none>"));
    // Nor any colour key.
    QCOMPARE(ini.ReadString(QStringLiteral("FullColor"), QStringLiteral("Color1"),
                            QStringLiteral("<none>")),
             QStringLiteral("<none>"));
}

void TestQorvFMain::saveActionFlag_data()
{
    // clang-format off
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("1 stay on top") << 1 << "Window" << "FormStyle";
    QTest::newRow("2 sizeable") << 2 << "Window" << "FormSizeable";
    QTest::newRow("3 transparent mode") << 3 << "Window" << "FormTPMode";
    QTest::newRow("4 backup mode") << 4 << "Condition" << "BkupMode_Flg";
    QTest::newRow("other numbers write nothing") << 5 << "" << "";
    // clang-format on
}

void TestQorvFMain::saveActionFlag()
{
    QFETCH(int, n);
    QFETCH(QString, section);
    QFETCH(QString, key);
    MainWindowFixture fixture;
    auto w = fixture.create();
    w->setCommonConfigFlg(false); // the one-key write does not look at it
    // Indexed by n - 1, so n from 1 to 4 names the action whose key is checked.
    const char *const actionNames[] = {"StayONTop", "FrmSizeable", "FrmTPMode", "BkupMode"};
    // Flips each action, so the value written comes from the changed state and not from a default.
    for (const char *name : actionNames)
        control<QAction>(*w, name)->setChecked(!checked(*w, name));
    w->SaveActionFlag(n);

    // A number with no action writes nothing, so no file exists at all.
    if (key.isEmpty()) {
        QVERIFY(!QFile::exists(fixture.iniPath()));
        return;
    }
    const ProfileFile ini(fixture.iniPath());
    // The key holds 1 or 0, matching that action's state after the flip.
    QCOMPARE(ini.ReadString(section, key, QString()),
             checked(*w, actionNames[n - 1]) ? QStringLiteral("1") : QStringLiteral("0"));
    // Only that one key is written.
    QCOMPARE(
        ini.ReadString(QStringLiteral("Window"), QStringLiteral("Left"), QStringLiteral("<none>")),
        QStringLiteral("<none>"));

    // A settings folder that refuses the write: the error box, nothing thrown.
    QVERIFY(QDir(fixture.settingsFolder()).removeRecursively());
    // The same one-key write again, with the settings folder gone.
    w->SaveActionFlag(n);
    // Exactly one error notice, with the file's path.
    QCOMPARE(fixture.notifier.texts(),
             QStringList({fixture.iniPath() + QStringLiteral(" に書き込めません")}));
}

// Each row pairs an EngineHost box with the object name of the check box it must read.
void TestQorvFMain::engineHostReadsTheControls_data()
{
    // clang-format off
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("control");

    QTest::newRow("JvCheckBox1") << int(EngineHost::JvCheckBox1) << "JvCheckBox1";
    QTest::newRow("JvCheckBox2") << int(EngineHost::JvCheckBox2) << "JvCheckBox2";
    QTest::newRow("JvCheckBox3") << int(EngineHost::JvCheckBox3) << "JvCheckBox3";
    QTest::newRow("JvCheckBox4") << int(EngineHost::JvCheckBox4) << "JvCheckBox4";
    QTest::newRow("JvCheckBox5") << int(EngineHost::JvCheckBox5) << "JvCheckBox5";
    QTest::newRow("JvCheckBox6") << int(EngineHost::JvCheckBox6) << "JvCheckBox6";
    QTest::newRow("JvCheckBox7") << int(EngineHost::JvCheckBox7) << "JvCheckBox7";
    QTest::newRow("JvCheckBox8") << int(EngineHost::JvCheckBox8) << "JvCheckBox8";
    // The only box in the list not named JvCheckBox.
    QTest::newRow("FldChkBx9") << int(EngineHost::FldChkBx9) << "FldChkBx9";
    // clang-format on
}

void TestQorvFMain::engineHostReadsTheControls()
{
    QFETCH(int, box);
    QFETCH(QString, control);
    MainWindowFixture fixture;
    auto w = fixture.create();
    // Every check box of the window, so that setOnly can set all of them each time.
    const QList<QCheckBox *> boxes = w->findChildren<QCheckBox *>();
    // Each box set alone: the two backup boxes would follow each other.
    const auto setOnly = [&boxes, &control](bool on) {
        for (QCheckBox *b : boxes) {
            // Blocks the box's signals while it is set, so that no handler changes another box.
            const QSignalBlocker blocker(b);
            // With on true only the named box is checked. With on false every box but it is
            // checked, so the second check proves that the named box itself is read.
            b->setChecked((b->objectName() == control) == on);
        }
    };
    setOnly(true);
    // isChecked must report the one box set.
    QVERIFY(w->isChecked(EngineHost::Box(box)));
    setOnly(false);
    // With every other box checked, it must still report the named one as unchecked.
    QVERIFY(!w->isChecked(EngineHost::Box(box)));
}

// Runs the test class's slots as the whole program.
QTEST_MAIN(TestQorvFMain)
#include "tst_qorvfmain.moc"
