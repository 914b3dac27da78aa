// The footer list editor and the five footer slots: list edits and the
// slots' copies of the list, the entry that cannot be deleted, Enter's
// character check, a slot's choice and side, the calendar and Undo.
#include "tst_userstep.h"

#include "settings/ListFiles.h"
#include "platform/RunTime.h"

#include <QCalendarWidget>
#include <QPushButton>

namespace {

// The third entry is the none entry, which the list editor refuses to delete.
const QStringList Entries{"yyyymmdd", "yymmdd", "（なし）", "_bak"};
// Slots 1 to 4 show entries 0 to 3, slot 5 nothing.
const QByteArray SlotPositions =
    "QorCmbBx1=0\nQorCmbBx2=1\nQorCmbBx3=2\nQorCmbBx4=3\nQorCmbBx5=-1\n";

// Turns a run of enabled states into one string such as "1000" for {true, false, false, false}, so
// one comparison checks several buttons and a failure shows which one differs.
QString flags(std::initializer_list<bool> values)
{
    QString out;
    for (bool v : values)
        out += v ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// The five footer slots are the combo boxes QorCmbBx1 to QorCmbBx5.
QComboBox *slotCombo(const TFrmQorvMain &w, int slot)
{
    return control<QComboBox>(w, qPrintable(QStringLiteral("QorCmbBx%1").arg(slot)));
}

// In these tests BitBtn1 to BitBtn5 are the slots' side buttons, BitBtn6 to BitBtn10 their date
// buttons (5 + slot) and BitBtn11 to BitBtn15 their Undo buttons (10 + slot).
QPushButton *button(const TFrmQorvMain &w, int number)
{
    return control<QPushButton>(w, qPrintable(QStringLiteral("BitBtn%1").arg(number)));
}

// A slot's whole item list, used to compare the slot's copy of the footer list with the list box.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// What each slot shows: its selected item, "-" for none.
QString slotTexts(const TFrmQorvMain &w)
{
    QStringList out;
    for (int slot = 1; slot <= 5; ++slot) {
        const QComboBox *combo = slotCombo(w, slot);
        // A current index below zero means the slot has no choice.
        out << (combo->currentIndex() < 0 ? QStringLiteral("-")
                                          : combo->itemText(combo->currentIndex()));
    }
    return out.join(QLatin1Char(' '));
}

// Add, Delete, Up, Down enabled.
QString listButtons(const TFrmQorvMain &w)
{
    return flags({control<>(w, "Button18")->isEnabled(), control<>(w, "Button20")->isEnabled(),
                  control<>(w, "Button3")->isEnabled(), control<>(w, "Button8")->isEnabled()});
}

// The list file and the ini are both written before create(), so the window reads them as it is
// built; the condition lines follow the Lang line in the same [Condition] section, and they
// default to SlotPositions.
std::unique_ptr<TFrmQorvMain> windowWith(MainWindowFixture &fixture, const QStringList &entries,
                                         int langNum = 0,
                                         const QByteArray &condition = SlotPositions)
{
    const QString listFile =
        ListFiles::filePath(fixture.settingsFolder(), ListFiles::Kind::Footer, langNum);
    fixture.writeFile(listFile, ListFiles::encode(entries));
    fixture.writeIni("[Condition]\nLang=" + QByteArray::number(langNum) + "\n" + condition);
    return fixture.create();
}

// Opens the calendar for the slot, turns it to the date and clicks the day.
void pickDate(TFrmQorvMain &w, int slot, QDate date)
{
    // A click on the slot's date button while the panel is shown hides it, so the button is
    // pressed only when the panel is hidden; the helper presumes that a panel already shown
    // belongs to this slot.
    if (control<QWidget>(w, "Panel3")->isHidden())
        userStep(w, QStringLiteral("BitBtn%1").arg(5 + slot));
    control<QCalendarWidget>(w, "JvMonthCalendar1")->setSelectedDate(date);
    // setSelectedDate is not a user click; the window writes the date only on this Click step.
    userStep(w, QStringLiteral("JvMonthCalendar1:Click"));
}

} // namespace

class TestFooterList : public QObject
{
    Q_OBJECT

private slots:
    void listEditing_data();
    void listEditing();
    void enterCleansTheTypedText_data();
    void enterCleansTheTypedText();
    void slotChoice_data();
    void slotChoice();
    void sideButtonToggles();
    void datePick_data();
    void datePick();
    void datePickOnThePlaceholderIsIgnored();
    void undoTakesTheDateBack();
    void listEditsDiscardAPickedDate_data();
    void listEditsDiscardAPickedDate();
    void calendarFollowsTheLastSlotButton();
};

void TestFooterList::listEditing_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<Notifier::Answer>>("answers");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("slots");
    QTest::addColumn<bool>("slotsHoldTheList"); // else they are empty
    QTest::addColumn<QString>("buttons");       // Add, Delete, Up, Down enabled
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QStringList>("boxes");

    // What the slots show under SlotPositions: slots 1 to 4 on entries 0 to 3, slot 5 empty.
    const QString unchanged = QStringLiteral("yyyymmdd yymmdd （なし） _bak -");
    const QStringList noBoxes;
    const QList<Notifier::Answer> noAnswers;

    // Button18 is Add, Button20 Delete, Button3 Up and Button8 Down; "marked" is the window's
    // ModeChgFlg.
    QTest::newRow("add appends; every slot keeps its entry")
        << 0 << Entries << noAnswers << QStringList{"Edit1=_old", "Button18"} << (Entries + QStringList{"_old"})
        << unchanged << true << "1000" << true << noBoxes;
    // "  abc  " is added, then "abc" is added because the comparison keeps the blanks, then "  abc
    // " is refused as a duplicate, so each appears once.
    QTest::newRow("add keeps blanks; a stored entry is compared untrimmed")
        << 0 << Entries << noAnswers
        << QStringList{"Edit1=  abc  ", "Button18", "Edit1=abc", "Button18", "Edit1=  abc  ", "Button18"}
        << (Entries + QStringList{"  abc  ", "abc"}) << unchanged << true << "1000" << true << noBoxes;
    QTest::newRow("add refuses a duplicate without a word")
        << 0 << Entries << noAnswers << QStringList{"Edit1=yymmdd", "Button18"} << Entries << unchanged << true
        << "1000" << false << noBoxes;
    // A refused add shows no box and leaves the settings unmarked.
    QTest::newRow("add refuses one ideographic space")
        << 0 << Entries << noAnswers << QStringList{"Edit1=\u3000", "Button18"} << Entries << unchanged << true
        << "1000" << false << noBoxes;
    QTest::newRow("add takes two ideographic spaces")
        << 0 << Entries << noAnswers << QStringList{"Edit1=\u3000\u3000", "Button18"}
        << (Entries + QStringList{"\u3000\u3000"}) << unchanged << true << "1000" << true << noBoxes;
    QTest::newRow("add takes forbidden characters and long texts as typed")
        << 0 << Entries << noAnswers << QStringList{"Edit1=a?b", "Button18", "Edit1=thirteen_char", "Button18"}
        << (Entries + QStringList{"a?b", "thirteen_char"}) << unchanged << true << "1000" << true << noBoxes;
    // ListBox1@1 selects yymmdd. Slot 2 had chosen it and loses its choice, while slots 3 and 4
    // move with their entries to the new indexes 1 and 2.
    QTest::newRow("delete: the slot of the entry has no choice, later slots follow their entry")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@1", "ListBox1:Focus", "Button20"}
        << QStringList{"yyyymmdd", "（なし）", "_bak"} << "yyyymmdd - （なし） _bak -" << true << "0011" << true
        << noBoxes;
    // Slots 1 and 3 both show "_bak" from indexes 0 and 2. Deleting index 0 empties slot 1 only;
    // slot 3 keeps the copy that is now at index 1.
    QTest::newRow("delete: a slot on another copy of the entry keeps that copy")
        << 0 << QStringList{"_bak", "yymmdd", "_bak", "（なし）"} << noAnswers
        << QStringList{"ListBox1@0", "ListBox1:Focus", "Button20"} << QStringList{"yymmdd", "_bak", "（なし）"}
        << "- yymmdd _bak （なし） -" << true << "0001" << true << noBoxes;
    QTest::newRow("delete with nothing selected takes the first entry")
        << 0 << Entries << noAnswers << QStringList{"ListBox1:Focus", "Button20"}
        << QStringList{"yymmdd", "（なし）", "_bak"} << "- yymmdd （なし） _bak -" << true << "0000" << true << noBoxes;
    // The refusal shows a box and leaves both the list and the mark unchanged.
    QTest::newRow("the none entry cannot be deleted")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@2", "ListBox1:Focus", "Button20"} << Entries << unchanged
        << true << "0011" << false << QStringList{"（なし）は削除できません"};
    // In English the list's none entry keeps its full-width parentheses, while the message uses
    // plain ones.
    QTest::newRow("(None) cannot be deleted in English either")
        << 1 << QStringList{"（None）", "yymmdd"} << noAnswers << QStringList{"ListBox1:Focus", "Button20"}
        << QStringList{"（None）", "yymmdd"} << "（None） yymmdd - - -" << true << "0000" << false
        << QStringList{"(None) cannot be deleted"};
    QTest::newRow("the Japanese none entry is kept in English")
        << 1 << Entries << noAnswers << QStringList{"ListBox1@2", "ListBox1:Focus", "Button20"} << Entries << unchanged
        << true << "0011" << false << QStringList{"(None) cannot be deleted"};
    // The click on ListBox1@0 gives the list the focus, so no separate Focus step is needed for
    // the delete.
    QTest::newRow("delete waits for the list to get the focus again")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@0", "Button20"}
        << QStringList{"yymmdd", "（なし）", "_bak"} << "- yymmdd （なし） _bak -" << true << "0001" << true << noBoxes;
    // The second click selects the new first entry, yymmdd, and gives the list the focus again, so
    // the second Delete removes it as well.
    QTest::newRow("a click on the list gives it the focus again")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@0", "Button20", "ListBox1@0", "Button20"}
        << QStringList{"（なし）", "_bak"} << "- - （なし） _bak -" << true << "0001" << true << noBoxes;
    // _bak moves from index 3 to 2; slots 3 and 4 still show their entries because the slots
    // follow the entries, not the indexes.
    QTest::newRow("up moves the entry; the slots keep their entries")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@3", "Button3"}
        << QStringList{"yyyymmdd", "yymmdd", "_bak", "（なし）"} << unchanged << true << "0111" << true << noBoxes;
    QTest::newRow("up to the top disables up")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@1", "Button3"}
        << QStringList{"yymmdd", "yyyymmdd", "（なし）", "_bak"} << unchanged << true << "0101" << true << noBoxes;
    // After Add the selection at index 3 is recomputed by the click: index 3 of 5 has entries
    // above and below, so Up and Down are both enabled ("1111").
    QTest::newRow("a click on the entry already selected enables up and down by its place")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@3", "Edit1=_new", "Button18", "ListBox1@3"}
        << (Entries + QStringList{"_new"}) << unchanged << true << "1111" << true << noBoxes;
    // Deleting index 3 leaves no selection and empties slot 4, which had shown _bak.
    QTest::newRow("up with nothing selected moves nothing and still marks")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@3", "ListBox1:Focus", "Button20", "Button3"}
        << QStringList{"yyyymmdd", "yymmdd", "（なし）"} << "yyyymmdd yymmdd （なし） - -" << true << "0001" << true
        << noBoxes;
    // After yymmdd is deleted the list is yyyymmdd, （なし）, _bak; Down with no selection moves
    // yyyymmdd below the none entry.
    QTest::newRow("down with nothing selected moves the first entry")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@1", "ListBox1:Focus", "Button20", "Button8"}
        << QStringList{"（なし）", "yyyymmdd", "_bak"} << "yyyymmdd - （なし） _bak -" << true << "0011" << true
        << noBoxes;
    QTest::newRow("down to the bottom disables down")
        << 0 << Entries << noAnswers << QStringList{"ListBox1@2", "Button8"}
        << QStringList{"yyyymmdd", "yymmdd", "_bak", "（なし）"} << unchanged << true << "0110" << true << noBoxes;
    // Button19 is Clear, and it asks this question first.
    const QString clearQuestion =
        QStringLiteral("※（なし）を除く全てのフッターリストを削除します。\r\n処理を行いますか？");
    // After a cleared list the slots hold no items at all, and Clear does not mark the settings.
    QTest::newRow("clear answered yes leaves the none entry and empty slots")
        << 0 << Entries << QList<Notifier::Answer>{Notifier::Answer::Yes} << QStringList{"Button19"} << QStringList{"（なし）"} << "- - - - -"
        << false << "0000" << false << QStringList{clearQuestion};
    QTest::newRow("clear answered no changes nothing")
        << 0 << Entries << QList<Notifier::Answer>{Notifier::Answer::No} << QStringList{"Button19"} << Entries << unchanged << true << "0000"
        << false << QStringList{clearQuestion};
    // Clearing in English leaves the English none entry, even though the list held the Japanese
    // one.
    QTest::newRow("clear in English") << 1 << Entries << QList<Notifier::Answer>{Notifier::Answer::Yes} << QStringList{"Button19"}
                                      << QStringList{"（None）"} << "- - - - -" << false << "0000" << false
                                      << QStringList{"※Delete all lists except (none). Do you want to process "};
    // The add refills every slot's items but restores no slot's choice.
    QTest::newRow("an add after a clear fills the slots again")
        << 0 << Entries << QList<Notifier::Answer>{Notifier::Answer::Yes} << QStringList{"Button19", "Edit1=_new", "Button18"}
        << QStringList{"（なし）", "_new"} << "- - - - -" << true << "1000" << true << QStringList{clearQuestion};
    // clang-format on
}

void TestFooterList::listEditing()
{
    QFETCH(int, langNum);
    QFETCH(QStringList, entries);
    QFETCH(QList<Notifier::Answer>, answers);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, list);
    QFETCH(bool, slotsHoldTheList);

    MainWindowFixture fixture;
    auto w = windowWith(fixture, entries, langNum);
    // The notifier's answers are set before the steps, so the questions the steps raise get these
    // answers.
    fixture.notifier.answers = answers;
    userSteps(*w, steps);

    QCOMPARE(w->listBox1Items(), list);
    QTEST(slotTexts(*w), "slots");
    // Every slot holds a full copy of the list box, or no items when slotsHoldTheList is false.
    for (int slot = 1; slot <= 5; ++slot)
        QCOMPARE(itemsOf(slotCombo(*w, slot)), slotsHoldTheList ? list : QStringList());
    QTEST(listButtons(*w), "buttons");
    QTEST(w->ModeChgFlg, "marked");
    QTEST(fixture.notifier.texts(), "boxes");
}

void TestFooterList::enterCleansTheTypedText_data()
{
    // clang-format off
    QTest::addColumn<int>("langNum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("boxes");

    // The nine characters the notice lists, also the ones Enter removes.
    const QString nine = QStringLiteral("\\ / ? : * \" > < |");
    const QString japanese = QStringLiteral("ファイルに使えない文字がありました\r\n") + nine;
    const QString english = QStringLiteral("There were characters that cannot be used in the file.\r\n") + nine;
    QTest::newRow("a question mark") << 0 << "_bak?"
                                     << "_bak" << QStringList{japanese};
    // Every occurrence is removed, including the repeated '|', leaving "ab".
    QTest::newRow("all nine, each as often as it occurs") << 0 << R"(a\/?:*"><|b|)"
                                                          << "ab" << QStringList{japanese};
    // The '?' is the eleventh of twelve characters and is removed; the thirteen-character text in
    // the next row keeps its '*'.
    QTest::newRow("twelve characters are checked") << 0 << "abcdefghij?k"
                                                   << "abcdefghijk" << QStringList{japanese};
    QTest::newRow("thirteen characters are left alone") << 0 << "abcdefghijkl*"
                                                        << "abcdefghijkl*" << QStringList();
    QTest::newRow("a clean text is left alone") << 0 << "_bak"
                                                << "_bak" << QStringList();
    QTest::newRow("nothing typed") << 0 << ""
                                   << "" << QStringList();
    QTest::newRow("English notice") << 1 << "a:b"
                                    << "ab" << QStringList{english};
    // clang-format on
}

// Enter only cleans: nothing is added and nothing is marked.
void TestFooterList::enterCleansTheTypedText()
{
    QFETCH(int, langNum);
    QFETCH(QString, typed);

    MainWindowFixture fixture;
    auto w = windowWith(fixture, Entries, langNum);
    // Enter is sent after the text is typed, so the check runs on the whole typed text.
    userSteps(*w, {QStringLiteral("Edit1=") + typed, QStringLiteral("Edit1:Enter")});

    QTEST(control<QLineEdit>(*w, "Edit1")->text(), "text");
    QTEST(fixture.notifier.texts(), "boxes");
    QCOMPARE(w->listBox1Items(), Entries);
    QVERIFY(!w->ModeChgFlg);
}

void TestFooterList::slotChoice_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("buttons"); // slot 2's side and date buttons enabled

    // A step written "QorCmbBx2#n" chooses item n in slot 2. Item 2 is the none entry, and index 4
    // is the "_Delete" entry the test appends.
    QTest::newRow("a removal entry disables side and date") << QStringList{"QorCmbBx2#2"} << "00";
    QTest::newRow("a date pattern enables them again") << QStringList{"QorCmbBx2#2", "QorCmbBx2#0"} << "11";
    QTest::newRow("a literal text enables them") << QStringList{"QorCmbBx2#2", "QorCmbBx2#3"} << "11";
    QTest::newRow("a removal word inside a text") << QStringList{"QorCmbBx2#4"} << "00";
    // clang-format on
}

// The choice neither marks the settings nor touches Undo.
void TestFooterList::slotChoice()
{
    QFETCH(QStringList, steps);
    MainWindowFixture fixture;
    // Picking a date and then turning the calendar off with BitBtn7 leaves slot 2's Undo
    // (BitBtn12) enabled, so the test can see that the choice does not disable it.
    auto w = windowWith(fixture, Entries + QStringList{"_Delete"});
    pickDate(*w, 2, QDate(2024, 3, 5));
    button(*w, 7)->click();
    userSteps(*w, steps);

    QTEST(flags({button(*w, 2)->isEnabled(), button(*w, 7)->isEnabled()}), "buttons");
    QVERIFY(button(*w, 12)->isEnabled());
    QVERIFY(!w->ModeChgFlg);
}

void TestFooterList::sideButtonToggles()
{
    MainWindowFixture fixture;
    auto w = windowWith(fixture, Entries);
    // BitBtn4 is slot 4's side button.
    QPushButton *side = button(*w, 4);

    side->click();
    QCOMPARE(side->text(), QStringLiteral("R"));
    QCOMPARE(slotCombo(*w, 4)->layoutDirection(), Qt::RightToLeft);
    side->click();
    QCOMPARE(side->text(), QStringLiteral("L"));
    QCOMPARE(slotCombo(*w, 4)->layoutDirection(), Qt::LeftToRight);
    // Slot 2's side button still reads "L": each button changes only its own slot.
    QCOMPARE(button(*w, 2)->text(), QStringLiteral("L"));
    QVERIFY(!w->ModeChgFlg);
}

void TestFooterList::datePick_data()
{
    // clang-format off
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("item");

    // Picked date 2024-03-05: yymmdd gives 240305.
    QTest::newRow("two-digit year, month and day") << "yymmdd" << true << "240305";
    QTest::newRow("a literal text gives yyyymmdd") << "_bak" << true << "20240305";
    // The hh and nn parts become 00 and 00, giving 20240305_0000.
    QTest::newRow("hours and minutes are zeros") << "yyyymmdd_hhnn" << true << "20240305_0000";
    QTest::newRow("capital letters count") << "YYMMDD" << true << "240305";
    // A slot with no choice gets nothing written, so its item 1 keeps the pattern.
    QTest::newRow("no choice in the slot: nothing is written") << "yymmdd" << false << "yymmdd";
    // clang-format on
}

void TestFooterList::datePick()
{
    QFETCH(QString, entry);
    QFETCH(bool, selected);

    MainWindowFixture fixture;
    // The list is the none entry plus the pattern under test; slot 2 either chooses index 1 or has
    // no choice.
    auto w = windowWith(fixture, {QStringLiteral("（なし）"), entry}, 0,
                        selected ? "QorCmbBx2=1\n" : "QorCmbBx2=-1\n");
    // The format is set to something else first, so the check below shows that a date pick sets
    // the run-time short date format to yyyy/mm/dd.
    RunTime::setShortDateFormat(QStringLiteral("dd.mm.yyyy"));
    pickDate(*w, 2, QDate(2024, 3, 5));

    // Only slot 2's copy of item 1 is replaced: the list box and slot 3 keep the pattern.
    QTEST(slotCombo(*w, 2)->itemText(1), "item");
    QCOMPARE(slotCombo(*w, 2)->currentIndex(), selected ? 1 : -1);
    // Undo is enabled only when a date was written.
    QCOMPARE(button(*w, 12)->isEnabled(), selected);
    QCOMPARE(RunTime::shortDateFormat(), QStringLiteral("yyyy/mm/dd"));
    QCOMPARE(w->listBox1Items(), QStringList({"（なし）", entry}));
    QCOMPARE(itemsOf(slotCombo(*w, 3)), QStringList({"（なし）", entry}));
    QVERIFY(!control<QWidget>(*w, "Panel3")->isHidden());
    QVERIFY(!w->ModeChgFlg);
}

// With no footer list the slots still hold their placeholder: there is no
// entry to write the date in.
void TestFooterList::datePickOnThePlaceholderIsIgnored()
{
    MainWindowFixture fixture;
    // No footer list file is written, so slot 1 keeps its single placeholder item.
    fixture.writeIni("[Condition]\nQorCmbBx1=0\n");
    auto w = fixture.create();
    QCOMPARE(slotTexts(*w).section(QLatin1Char(' '), 0, 0), QStringLiteral("「秘」"));

    pickDate(*w, 1, QDate(2024, 3, 5));
    QCOMPARE(itemsOf(slotCombo(*w, 1)), QStringList{QStringLiteral("「秘」")});
    QCOMPARE(slotCombo(*w, 1)->currentIndex(), 0);
    // Nothing was written, so slot 1's Undo (BitBtn11) stays disabled, while the format is still
    // set as by any pick.
    QVERIFY(!button(*w, 11)->isEnabled());
    QCOMPARE(RunTime::shortDateFormat(), QStringLiteral("yyyy/mm/dd"));
}

void TestFooterList::undoTakesTheDateBack()
{
    MainWindowFixture fixture;
    auto w = windowWith(fixture, Entries);
    pickDate(*w, 2, QDate(2024, 3, 5));
    // With the calendar closed, the check shows that Undo does not depend on the panel being open.
    button(*w, 7)->click(); // calendar off
    QCOMPARE(slotTexts(*w), QStringLiteral("yyyymmdd 240305 （なし） _bak -"));

    // Undo puts back the entry the date replaced and disables itself; the calendar stays on slot
    // 2.
    button(*w, 12)->click();
    QCOMPARE(slotTexts(*w), QStringLiteral("yyyymmdd yymmdd （なし） _bak -"));
    QCOMPARE(itemsOf(slotCombo(*w, 2)), Entries);
    QVERIFY(!button(*w, 12)->isEnabled());
    QCOMPARE(w->calendarSlot(), 2);
    QVERIFY(!w->ModeChgFlg);
}

void TestFooterList::listEditsDiscardAPickedDate_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("slot2");

    // A list edit refills slot 2 from the list, so 240305 is gone. Only Add restores slot 2's
    // choice of yymmdd; Delete, Up and Down leave it with none.
    QTest::newRow("add brings the entry back") << QStringList{"Edit1=_new", "Button18"} << "yymmdd";
    QTest::newRow("delete leaves no choice") << QStringList{"ListBox1@3", "ListBox1:Focus", "Button20"} << "-";
    QTest::newRow("up leaves no choice") << QStringList{"ListBox1@3", "Button3"} << "-";
    QTest::newRow("down leaves no choice") << QStringList{"ListBox1@0", "Button8"} << "-";
    // clang-format on
}

// Only Undo disables the Undo button.
void TestFooterList::listEditsDiscardAPickedDate()
{
    QFETCH(QStringList, steps);
    MainWindowFixture fixture;
    auto w = windowWith(fixture, Entries);
    pickDate(*w, 2, QDate(2024, 3, 5));
    userSteps(*w, steps);

    QTEST(slotTexts(*w).section(QLatin1Char(' '), 1, 1), "slot2");
    QVERIFY(!itemsOf(slotCombo(*w, 2)).contains(QStringLiteral("240305")));
    QVERIFY(button(*w, 12)->isEnabled());
}

// With the calendar shown for slot 2, the Undo of slot 1 makes slot 1 the
// calendar's slot; hiding re-enables every slot but the removal slot.
void TestFooterList::calendarFollowsTheLastSlotButton()
{
    MainWindowFixture fixture;
    const QDate today(2023, 8, 17);
    // The fixed clock sets "today", which the calendar returns to when it is hidden or opened for
    // another slot.
    fixture.clock.time = QDateTime(today, QTime(10, 0));
    auto w = windowWith(fixture, Entries);
    auto *panel = control<QWidget>(*w, "Panel3");
    const auto dateButtons = [&] {
        return flags({button(*w, 6)->isEnabled(), button(*w, 7)->isEnabled(),
                      button(*w, 8)->isEnabled(), button(*w, 9)->isEnabled(),
                      button(*w, 10)->isEnabled()});
    };
    // BitBtn6 to BitBtn10 are the five date buttons; slot 3 shows the none entry, so its date
    // button is off.
    QCOMPARE(dateButtons(), QStringLiteral("11011")); // slot 3 holds the none entry

    pickDate(*w, 1, QDate(2024, 3, 5));
    // Fetched only after pickDate, because the calendar widget exists only once the panel has been
    // opened.
    auto *calendar = control<QCalendarWidget>(*w, "JvMonthCalendar1"); // made when first opened
    // A second click on slot 1's date button hides the panel and restores its caption.
    button(*w, 6)->click();
    QVERIFY(panel->isHidden());
    QCOMPARE(button(*w, 6)->text(), QStringLiteral("特定の日を設定"));

    button(*w, 7)->click();
    QVERIFY(!panel->isHidden());
    QCOMPARE(calendar->selectedDate(), today);
    // While the calendar serves slot 2, every other date button is disabled.
    QCOMPARE(dateButtons(), QStringLiteral("01000"));
    QCOMPARE(button(*w, 7)->text(), QStringLiteral("カレンダー オフ"));

    // Slot 1's Undo restores yyyymmdd and makes slot 1 the calendar's slot, so the click below
    // writes into slot 1: 2023-12-31 gives 20231231.
    button(*w, 11)->click(); // Undo of slot 1
    QCOMPARE(w->calendarSlot(), 1);
    calendar->setSelectedDate(QDate(2023, 12, 31));
    userStep(*w, QStringLiteral("JvMonthCalendar1:Click"));
    QCOMPARE(slotTexts(*w), QStringLiteral("20231231 yymmdd （なし） _bak -"));

    // Button6 is a separate control from BitBtn6; hiding the panel through it also resets the
    // date, the captions and the enabled states.
    control<QAbstractButton>(*w, "Button6")->click();
    QVERIFY(panel->isHidden());
    QCOMPARE(calendar->selectedDate(), today);
    QCOMPARE(button(*w, 6)->text(), QStringLiteral("特定の日を設定"));
    QCOMPARE(button(*w, 7)->text(), QStringLiteral("カレンダー オフ"));
    QCOMPARE(dateButtons(), QStringLiteral("11011"));
    // BitBtn1 to BitBtn5 are the side buttons; slot 3, which holds the none entry, stays disabled.
    QCOMPARE(
        flags({button(*w, 1)->isEnabled(), button(*w, 2)->isEnabled(), button(*w, 3)->isEnabled(),
               button(*w, 4)->isEnabled(), button(*w, 5)->isEnabled()}),
        QStringLiteral("11011"));
    QVERIFY(!w->ModeChgFlg);
}

QTEST_MAIN(TestFooterList)
#include "tst_footerlist.moc"
