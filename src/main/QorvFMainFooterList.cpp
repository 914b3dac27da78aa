// The first page's footer list editor and the five footer slots: list edits
// and the slot combos' copies of the list, the slots' choice, side and
// specific date, and the calendar.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "droppanel/FPnl.h"
#include "main/WidgetEvents.h"
#include "engine/FooterTexts.h"
#include "engine/NameSplit.h"
#include "settings/FooterList.h"
#include "platform/Notifier.h"
#include "platform/RunTime.h"

#include <QCalendarWidget>

namespace {

// The format the calendar leaves behind for every later date text.
const QString CalendarDateFormat = QStringLiteral("yyyy/mm/dd");

int slotOf(const QObject *control)
{
    return control->property("tag").toInt();
}

// Maps a 1-based slot to its date button: slot 1 gives BitBtn6 and slot 5 gives BitBtn10. The slot
// must be 1 to 5.
QPushButton *dateButton(const Ui::TFrmQorvMain *ui, int slot)
{
    QPushButton *const buttons[] = {ui->BitBtn6, ui->BitBtn7, ui->BitBtn8, ui->BitBtn9,
                                    ui->BitBtn10};
    return buttons[slot - 1];
}

// Maps a 1-based slot to its undo button, BitBtn11 to BitBtn15. The slot must be 1 to 5, as for
// dateButton.
QPushButton *undoButton(const Ui::TFrmQorvMain *ui, int slot)
{
    QPushButton *const buttons[] = {ui->BitBtn11, ui->BitBtn12, ui->BitBtn13, ui->BitBtn14,
                                    ui->BitBtn15};
    return buttons[slot - 1];
}

// Returns -1 when nothing is selected. Callers that turn -1 into 0 act on the first row.
int selectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Changes made here are not the user's clicks on the list.
void selectRow(QListWidget *list, int row)
{
    // The blocker keeps the change from reaching the list's own signals. setCurrentRow(-1) alone
    // may leave an old selection in place, so -1 also clears it.
    const QSignalBlocker blocker(list);
    list->setCurrentRow(row);
    if (row < 0)
        list->clearSelection();
}

// Takes the item out and inserts it again at the target row, then selects it there. Moving row 3
// to row 2 leaves row 2 selected.
void moveRow(QListWidget *list, int from, int to)
{
    {
        const QSignalBlocker blocker(list);
        list->insertItem(to, list->takeItem(from));
    }
    selectRow(list, to);
}

// takeItem hands the item back to the caller, and delete frees it. Afterwards no row is selected.
void removeRow(QListWidget *list, int row)
{
    {
        const QSignalBlocker blocker(list);
        delete list->takeItem(row);
    }
    selectRow(list, -1);
}

// A position outside the new items selects nothing. For example, a combo at position 4 whose list
// shrank to 4 items ends at -1. The blocker keeps the rebuild from looking like a user's change.
void setItems(QComboBox *combo, const QStringList &items, int position)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

// The list's copy, the same position selected again.
void rebuildKeepingPosition(QComboBox *combo, const QStringList &items)
{
    // Keeps the index, not the text. A date written into position 2 therefore gives way to list
    // entry 2 again.
    setItems(combo, items, combo->currentIndex());
}

// The list's copy, the first item equal to text selected (none when text is
// empty or not found).
void rebuildSelecting(QComboBox *combo, const QStringList &items, const QString &text)
{
    // indexOf returns -1 when the text is absent. With duplicate entries the first one wins.
    setItems(combo, items, text.isEmpty() ? -1 : int(items.indexOf(text)));
}

QString selectedText(const QComboBox *combo)
{
    // An empty result makes rebuildSelecting select nothing.
    return combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex());
}

} // namespace

// Every handler runs inside guarded. The slot handlers read the slot from the sender's tag
// property when the signal arrives.
void TFrmQorvMain::bindFooterListControls()
{
    const auto onClick = [this](QPushButton *button, void (TFrmQorvMain::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    const auto onSlotClick = [this](QPushButton *button, void (TFrmQorvMain::*handler)(int)) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            guarded([this, button, handler] { (this->*handler)(slotOf(button)); });
        });
    };

    connect(ui->Edit1, &QLineEdit::textChanged, this,
            [this] { guarded([this] { Edit1Change(); }); });
    // The key is passed by reference so that Edit1KeyPress can swallow it by setting it to 0.
    WidgetEvents::onEnterKey(ui->Edit1,
                             [this](QChar &key) { guarded([this, &key] { Edit1KeyPress(key); }); });
    // A click, also on the entry already selected; a selection set by code is none.
    connect(ui->ListBox1, &QListWidget::clicked, this,
            [this] { guarded([this] { ListBox1Click(); }); });
    // Gaining focus is what enables Delete again after Button20Click has disabled it.
    WidgetEvents::onFocusIn(ui->ListBox1, [this] { guarded([this] { ListBox1Enter(); }); });
    onClick(ui->Button18, &TFrmQorvMain::Button18Click);
    onClick(ui->Button20, &TFrmQorvMain::Button20Click);
    onClick(ui->Button19, &TFrmQorvMain::Button19Click);
    onClick(ui->Button3, &TFrmQorvMain::Button3Click);
    onClick(ui->Button8, &TFrmQorvMain::Button8Click);
    onClick(ui->Button6, &TFrmQorvMain::Button6Click);

    // Each of the five slots has a combo, a side button, a date button and an undo button.
    // activated fires only for a user's pick, not for the rebuilds below.
    for (int slot = 1; slot <= 5; ++slot) {
        QComboBox *combo = slotCombo(slot);
        connect(combo, &QComboBox::activated, this,
                [this, combo] { guarded([this, combo] { QorCmbBxChange(slotOf(combo)); }); });
        onSlotClick(sideButton(slot), &TFrmQorvMain::SideButtonClick);
        onSlotClick(dateButton(ui, slot), &TFrmQorvMain::BitBtnClick);
        onSlotClick(undoButton(ui, slot), &TFrmQorvMain::BitBtnResetClick);
    }
}

// Made on first use: a month view loads the image plug-ins for its arrow
// icons, which the window's start does not need.
QCalendarWidget *TFrmQorvMain::calendar()
{
    // The calendar is built once and then reused.
    if (m_calendar)
        return m_calendar;
    m_calendar = new QCalendarWidget(ui->Panel3);
    m_calendar->setObjectName(QStringLiteral("JvMonthCalendar1"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The calendar goes at the top of Panel3's layout, above the panel's other controls.
    ui->Panel3Layout->insertWidget(0, m_calendar);
    // Hints follow the window's hint setting, as for the panel's other controls.
    m_calendar->installEventFilter(this);
    // The calendar's inner widgets get the filter too, so their hints follow the same setting.
    for (QWidget *child : m_calendar->findChildren<QWidget *>())
        child->installEventFilter(this);
    // clicked fires only for a user's click. setSelectedDate, as used for today, writes no date
    // into a slot.
    connect(m_calendar, &QCalendarWidget::clicked, this,
            [this] { guarded([this] { JvMonthCalendar1Click(); }); });
    return m_calendar;
}

// Returns whether a panel was open.
bool TFrmQorvMain::closeOpenPanel()
{
    if (!FPnlFrm)
        return false;
    closePanel();
    return true;
}

void TFrmQorvMain::closeAndReopenPanel()
{
    // A panel is reopened only if one was open. The toggle then opens it, because it is closed at
    // that point.
    if (closeOpenPanel())
        FDropWShowExecute();
}

void TFrmQorvMain::Edit1Change()
{
    // This only enables Add. Clearing the text leaves the button as it was.
    if (!ui->Edit1->text().isEmpty())
        ui->Button18->setEnabled(true);
}

// Enter only cleans the text; the Add button adds it as it stands.
void TFrmQorvMain::Edit1KeyPress(QChar &key)
{
    // 13 is the carriage return that Enter produces.
    if (key != QChar(13))
        return;
    const QString text = ui->Edit1->text();
    // Empty text, text longer than MaxTypedLength and text without forbidden characters are left
    // alone, and the Enter goes on.
    if (text.isEmpty() || text.length() > FooterTexts::MaxTypedLength
        || !FooterTexts::hasForbiddenChar(text))
        return;
    m_notifier.notice(FooterTexts::forbiddenCharsNotice(LangNum));
    ui->Edit1->setText(FooterTexts::withoutForbiddenChars(text));
    // Swallows the Enter once the text has been cleaned.
    key = QChar(0);
}

void TFrmQorvMain::ListBox1Click()
{
    // For example, with 3 entries and row 2 selected, Up is enabled and Down is not. With no
    // selection and an empty list, count - 1 is -1, so Down is disabled.
    const int row = selectedRow(ui->ListBox1);
    const int count = ui->ListBox1->count();
    ui->Button3->setEnabled(row != 0);
    ui->Button8->setEnabled(row != count - 1);
}

void TFrmQorvMain::ListBox1Enter()
{
    ui->Button20->setEnabled(true);
}

void TFrmQorvMain::Button18Click()
{
    const QString typed = ui->Edit1->text();
    // FooterList::accepts decides whether the typed text may join the current entries.
    if (!FooterList::accepts(listBox1Items(), typed))
        return;
    ui->ListBox1->addItem(typed);
    const QStringList entries = listBox1Items();
    // The new entry is last: every slot keeps its entry, a picked date
    // gives way to its list entry.
    for (int slot = 1; slot <= 5; ++slot)
        rebuildKeepingPosition(slotCombo(slot), entries);
    userChangedList(ListFiles::Kind::Footer);
    // Marks the settings as changed.
    ModeChgFlg = true;
}

void TFrmQorvMain::Button20Click()
{
    // Delete stays disabled until the list gains focus again.
    ui->Button20->setEnabled(false);
    const int count = ui->ListBox1->count();
    if (count == 0)
        return;
    // With no selection, row 0 is the one removed.
    const int row = qMax(selectedRow(ui->ListBox1), 0);
    if (FooterList::isNoneEntry(ui->ListBox1->item(row)->text())) {
        m_notifier.notice(langText(LangNum, QStringLiteral("（なし）は削除できません"),
                                   QStringLiteral("(None) cannot be deleted")));
        return;
    }
    removeRow(ui->ListBox1, row);
    const QStringList entries = listBox1Items();
    for (int slot = 1; slot <= 5; ++slot) {
        QComboBox *combo = slotCombo(slot);
        // A slot on the removed row ends with no selection. Other slots are found again by their
        // text. For example, after removing row 1, entry "X" at row 3 is reselected at row 2. A
        // slot showing a picked date not in the list loses its selection.
        const QString kept = combo->currentIndex() == row ? QString() : selectedText(combo);
        rebuildSelecting(combo, entries, kept);
    }
    userChangedList(ListFiles::Kind::Footer);
    ModeChgFlg = true;
}

void TFrmQorvMain::Button19Click()
{
    const QString question = langText(
        LangNum,
        QStringLiteral("※（なし）を除く全てのフッターリストを削除します。\r\n処理を行いますか？"),
        QStringLiteral("※Delete all lists except (none). Do you want to process "));
    // Any answer other than Yes cancels, and the default is No.
    if (m_notifier.ask(question, false) != Notifier::Answer::Yes)
        return;
    {
        const QSignalBlocker blocker(ui->ListBox1);
        ui->ListBox1->clear();
    }
    // The combos stay empty until the next rebuild.
    for (int slot = 1; slot <= 5; ++slot)
        setItems(slotCombo(slot), {}, -1);
    // The list ends with only the none entry in the current language.
    ui->ListBox1->addItem(FooterList::noneEntry(LangNum));
    userChangedList(ListFiles::Kind::Footer);
}

void TFrmQorvMain::Button3Click()
{
    ui->Button3->setEnabled(false);
    // With no selection row is 0, and nothing moves.
    const int row = qMax(selectedRow(ui->ListBox1), 0);
    if (row > 0) {
        moveRow(ui->ListBox1, row, row - 1);
        userChangedList(ListFiles::Kind::Footer);
    }
    // The entry is now at row - 1, which can move up only if row - 1 > 0. For example, moving from
    // row 3 to row 2 keeps Up enabled.
    ui->Button3->setEnabled(row > 1);
    ui->Button8->setEnabled(true);
    const QStringList entries = listBox1Items();
    for (int slot = 1; slot <= 5; ++slot)
        rebuildSelecting(slotCombo(slot), entries, selectedText(slotCombo(slot)));
    ModeChgFlg = true;
}

void TFrmQorvMain::Button8Click()
{
    ui->Button8->setEnabled(false);
    // With no selection row is 0, so the first entry moves down.
    const int row = qMax(selectedRow(ui->ListBox1), 0);
    const int count = ui->ListBox1->count();
    if (row < count - 1) {
        moveRow(ui->ListBox1, row, row + 1);
        userChangedList(ListFiles::Kind::Footer);
    }
    // The entry is now at row + 1, which is last when row + 1 == count - 1. For example, with 5
    // entries, moving from row 3 to row 4 disables Down.
    ui->Button8->setEnabled(row < count - 2);
    ui->Button3->setEnabled(true);
    const QStringList entries = listBox1Items();
    for (int slot = 1; slot <= 5; ++slot)
        rebuildSelecting(slotCombo(slot), entries, selectedText(slotCombo(slot)));
    ModeChgFlg = true;
}

// A removal slot has no side and no date of its own.
void TFrmQorvMain::QorCmbBxChange(int slot)
{
    // An open panel is closed here and not reopened.
    closeOpenPanel();
    const bool removal = ReMoveCheck(slotCombo(slot)->currentText());
    sideButton(slot)->setEnabled(!removal);
    dateButton(ui, slot)->setEnabled(!removal);
}

void TFrmQorvMain::SideButtonClick(int slot)
{
    QPushButton *button = sideButton(slot);
    // The button's text is the stored state: "L" turns into "R" and a right-to-left combo. The
    // text is what the exit-time write saves.
    const bool right = button->text() == QLatin1String("L");
    button->setText(right ? QStringLiteral("R") : QStringLiteral("L"));
    slotCombo(slot)->setLayoutDirection(right ? Qt::RightToLeft : Qt::LeftToRight);
}

void TFrmQorvMain::BitBtnClick(int slot)
{
    // Remembers the slot for the calendar's click and for the later toggles.
    CalendarSlot = slot;
    CalendarSwitch(CalendarSlot);
}

void TFrmQorvMain::Button6Click()
{
    // Works only while the calendar is shown. It selects today and then hides the calendar without
    // writing a date.
    if (ui->Panel3->isHidden())
        return;
    calendar()->setSelectedDate(m_clock.now().date());
    CalendarSwitch(CalendarSlot);
}

// While the calendar is shown only its slot's button stays enabled, to
// close it again.
void TFrmQorvMain::CalendarSwitch(int slot)
{
    // Puts the panel at Label11's corner, mapped into the panel's parent coordinates.
    ui->Panel3->move(ui->Label11->mapTo(ui->Panel3->parentWidget(), QPoint(0, 0)));
    // A hidden panel is about to be shown, so this is a toggle.
    const bool shown = ui->Panel3->isHidden();
    if (shown)
        calendar()->setSelectedDate(m_clock.now().date());
    ui->Panel3->setVisible(shown);
    if (shown) {
        ui->Panel3->resize(ui->Panel3->sizeHint());
        ui->Panel3->raise();
        // All date buttons are disabled first, then the slot's own button is enabled again as the
        // off switch.
        for (int s = 1; s <= 5; ++s)
            dateButton(ui, s)->setEnabled(false);
        dateButton(ui, slot)->setEnabled(true);
        dateButton(ui, slot)->setText(
            langText(LangNum, QStringLiteral("カレンダー オフ"), QStringLiteral("Calendar OFF")));
        return;
    }
    dateButton(ui, slot)->setText(
        langText(LangNum, QStringLiteral("特定の日を設定"), QStringLiteral("Set a date")));
    // On hiding, each slot's buttons follow the same removal rule as QorCmbBxChange.
    for (int s = 1; s <= 5; ++s) {
        const bool removal = ReMoveCheck(slotCombo(s)->currentText());
        sideButton(s)->setEnabled(!removal);
        dateButton(ui, s)->setEnabled(!removal);
    }
}

// The slot's item becomes the picked date, written in the slot's list entry
// when that is a date pattern, else as yyyymmdd.
void TFrmQorvMain::JvMonthCalendar1Click()
{
    // yyyymmdd is the fallback format for an entry that is not a date pattern.
    RunTime::setShortDateFormat(QStringLiteral("yyyymmdd"));
    const int slot = CalendarSlot;
    // A CalendarSlot outside 1 to 5 acts like a slot with nothing selected.
    const int position = slot >= 1 && slot <= 5 ? slotCombo(slot)->currentIndex() : -1;
    const QStringList entries = listBox1Items();
    // A slot still showing the placeholder has no list entry to follow.
    if (position < 0 || position >= entries.size()) {
        // The shared format is set back on every way out.
        RunTime::setShortDateFormat(CalendarDateFormat);
        return;
    }
    const QString entry = entries.at(position);
    // A date-pattern entry becomes the format itself, so the date is written in that entry's
    // pattern.
    if (isDatePattern(entry))
        RunTime::setShortDateFormat(entry);
    const QString date = RunTime::dateToStr(QDateTime(calendar()->selectedDate(), QTime(0, 0)));
    QComboBox *combo = slotCombo(slot);
    {
        const QSignalBlocker blocker(combo);
        // The item's text is overwritten until undo or a rebuild by position restores the list
        // entry. The index is set again under the blocker.
        combo->setItemText(position, date);
        combo->setCurrentIndex(position);
    }
    undoButton(ui, slot)->setEnabled(true);
    RunTime::setShortDateFormat(CalendarDateFormat);
    // Reopens an open panel so that it shows the new date.
    closeAndReopenPanel();
}

void TFrmQorvMain::BitBtnResetClick(int slot)
{
    CalendarSlot = slot;
    // Rebuilding by position replaces the date with the list entry at that place.
    rebuildKeepingPosition(slotCombo(slot), listBox1Items());
    undoButton(ui, slot)->setEnabled(false);
    closeAndReopenPanel();
}
