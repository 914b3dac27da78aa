// The text-footer page's recent lists (custom texts to remove, texts to add)
// and the option controls of the three pages: what each marks as changed and
// what it does to an open drop panel.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "droppanel/FPnl.h"
#include "main/RadioGroup.h"
#include "main/StartRules.h"
#include "main/WidgetEvents.h"
#include "engine/FooterTexts.h"
#include "settings/RecentList.h"
#include "platform/Notifier.h"
#include "platform/RunTime.h"

namespace {

// A recent list's new items; the text shows item 0 after a push and stays
// empty after a removal.
void setRecentItems(QComboBox *combo, const QStringList &items, int current)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(current);
    combo->setEditText(current < 0 ? QString() : items.at(current));
}

// The drop-down list closed: the picked item becomes the remembered one and
// the text shows the remembered item.
void takeRememberedItem(QComboBox *combo, int &remembered)
{
    if (combo->currentIndex() >= 0)
        remembered = combo->currentIndex();
    const QSignalBlocker blocker(combo);
    combo->setEditText(remembered >= 0 && remembered < combo->count() ? combo->itemText(remembered)
                                                                      : QString());
}

bool isEnter(QChar key)
{
    return key == QChar(13);
}

} // namespace

void TFrmQorvMain::bindTextFooterControls()
{
    const auto run = [this](void (TFrmQorvMain::*handler)()) {
        return [this, handler] { guarded([this, handler] { (this->*handler)(); }); };
    };
    const auto runWithKey = [this](void (TFrmQorvMain::*handler)(QChar &)) {
        return [this, handler](QChar &key) {
            guarded([this, handler, &key] { (this->*handler)(key); });
        };
    };

    for (QComboBox *combo : {ui->FtCmbBx2, ui->SpFtCmbBx1, ui->ComboBox1})
        combo->setInsertPolicy(QComboBox::NoInsert);
    WidgetEvents::onListClosed(ui->FtCmbBx2, run(&TFrmQorvMain::FtCmbBx2CloseUp));
    WidgetEvents::onDoubleClick(ui->FtCmbBx2->lineEdit(), run(&TFrmQorvMain::FtCmbBx2DblClick));
    WidgetEvents::onEnterKey(ui->FtCmbBx2, runWithKey(&TFrmQorvMain::FtCmbBx2KeyPress));

    connect(ui->SpFtCmbBx1->lineEdit(), &QLineEdit::textEdited, this,
            run(&TFrmQorvMain::SpFtCmbBx1Change));
    connect(ui->SpFtCmbBx1, &QComboBox::activated, this, run(&TFrmQorvMain::SpFtCmbBx1Change));
    WidgetEvents::onListClosed(ui->SpFtCmbBx1, run(&TFrmQorvMain::SpFtCmbBx1CloseUp));
    WidgetEvents::onDoubleClick(ui->SpFtCmbBx1->lineEdit(), run(&TFrmQorvMain::SpFtCmbBx1DblClick));
    WidgetEvents::onEnterKey(ui->SpFtCmbBx1, runWithKey(&TFrmQorvMain::SpFtCmbBx1KeyPress));

    connect(&radioGroup(1), &RadioGroup::itemClicked, this, run(&TFrmQorvMain::RadioGroup1Click));
    connect(&radioGroup(2), &RadioGroup::itemClicked, this, run(&TFrmQorvMain::RadioGroup2Click));
    connect(&radioGroup(3), &RadioGroup::itemClicked, this, run(&TFrmQorvMain::RadioGroup3Click));
    connect(ui->RadioButton1, &QRadioButton::toggled, this, run(&TFrmQorvMain::RadioButton1Click));
    connect(ui->RadioButton2, &QRadioButton::toggled, this, run(&TFrmQorvMain::RadioButton2Click));

    connect(ui->JvCheckBox1, &QCheckBox::toggled, this, run(&TFrmQorvMain::JvCheckBox1Click));
    connect(ui->JvCheckBox3, &QCheckBox::toggled, this, run(&TFrmQorvMain::JvCheckBox3Click));
    connect(ui->JvCheckBox7, &QCheckBox::toggled, this, run(&TFrmQorvMain::JvCheckBox7Click));
    for (QCheckBox *box :
         {ui->JvCheckBox2, ui->JvCheckBox4, ui->JvCheckBox5, ui->JvCheckBox6, ui->JvCheckBox8,
          ui->JvCheckBox10, ui->JvCheckBox11, ui->JvCheckBox12, ui->CheckBox1, ui->CheckBox5})
        connect(box, &QCheckBox::toggled, this, run(&TFrmQorvMain::JvCheckBoxClick));

    connect(ui->ComboBox1->lineEdit(), &QLineEdit::textEdited, this,
            run(&TFrmQorvMain::ComboBox1Change));
    connect(ui->ComboBox1, &QComboBox::activated, this, run(&TFrmQorvMain::ComboBox1Change));
    WidgetEvents::onMouseLeave(ui->Panel5, run(&TFrmQorvMain::Panel5MouseLeave));
}

void TFrmQorvMain::FtCmbBx2CloseUp()
{
    if (ui->FtCmbBx2->currentText().length() <= FooterTexts::MaxTypedLength)
        takeRememberedItem(ui->FtCmbBx2, FTRBk_StrNum);
}

// Pushes the text unchecked; an empty text removes the remembered entry.
void TFrmQorvMain::FtCmbBx2DblClick()
{
    QStringList items = itemsOf(ui->FtCmbBx2);
    const QString text = ui->FtCmbBx2->currentText();
    if (text.isEmpty()) {
        RecentList::removeAt(items, FTRBk_StrNum);
        setRecentItems(ui->FtCmbBx2, items, -1);
    } else {
        RecentList::push(items, text);
        setRecentItems(ui->FtCmbBx2, items, 0);
    }
    userChangedList(ListFiles::Kind::Adding);
}

// A text with forbidden characters is only cleaned: a second Enter pushes it.
void TFrmQorvMain::FtCmbBx2KeyPress(QChar &key)
{
    const QString text = ui->FtCmbBx2->currentText();
    if (!isEnter(key) || text.length() > FooterTexts::MaxTypedLength)
        return;
    key = QChar(0);
    if (!text.isEmpty() && FooterTexts::hasForbiddenChar(text)) {
        m_notifier.notice(FooterTexts::forbiddenCharsNotice(LangNum));
        const QSignalBlocker blocker(ui->FtCmbBx2);
        ui->FtCmbBx2->setEditText(FooterTexts::withoutForbiddenChars(text));
        return;
    }
    // Otherwise Enter confirms as a double click does.
    FtCmbBx2DblClick();
}

void TFrmQorvMain::SpFtCmbBx1Change()
{
    const QString text = ui->SpFtCmbBx1->currentText();
    if (text.length() <= FooterTexts::MaxTypedLength)
        return;
    m_notifier.notice(langText(
        LangNum, QStringLiteral("削除文字は12文字以内です"),
        QStringLiteral("The number of characters to be deleted is within 12 characters.")));
    const QSignalBlocker blocker(ui->SpFtCmbBx1);
    ui->SpFtCmbBx1->setEditText(text.left(FooterTexts::MaxTypedLength));
}

void TFrmQorvMain::SpFtCmbBx1CloseUp()
{
    if (ui->SpFtCmbBx1->currentText().length() > FooterTexts::MaxTypedLength)
        return;
    takeRememberedItem(ui->SpFtCmbBx1, FTR_StrNum);
    setCustomTextCaption();
    SetDelCharCount();
}

void TFrmQorvMain::SpFtCmbBx1DblClick()
{
    QStringList items = itemsOf(ui->SpFtCmbBx1);
    const QString text = ui->SpFtCmbBx1->currentText();
    if (text.isEmpty()) {
        RecentList::removeAt(items, FTR_StrNum);
        setRecentItems(ui->SpFtCmbBx1, items, -1);
    } else {
        RecentList::push(items, text);
        setRecentItems(ui->SpFtCmbBx1, items, 0);
    }
    userChangedList(ListFiles::Kind::CustomText);
}

// Custom texts have no forbidden-character check.
void TFrmQorvMain::SpFtCmbBx1KeyPress(QChar &key)
{
    const QString text = ui->SpFtCmbBx1->currentText();
    if (!isEnter(key) || text.length() > FooterTexts::MaxTypedLength)
        return;
    key = QChar(0);
    // Enter confirms as a double click does, and the text then counts.
    SpFtCmbBx1DblClick();
    if (text.isEmpty())
        return;
    setCustomTextCaption();
    SetDelCharCount();
}

void TFrmQorvMain::setCustomTextCaption()
{
    radioGroup(1).setItemText(
        3, FooterTexts::customTextCaption(ui->SpFtCmbBx1->currentText(), LangNum));
}

// With the custom-text class the character count equals the custom text's
// length.
void TFrmQorvMain::SetDelCharCount()
{
    if (radioGroup(1).itemIndex() != 3)
        return;
    const int position = int(ui->SpFtCmbBx1->currentText().length()) - 1;
    if (position < ui->FtCmbBx1->count()) {
        ui->FtCmbBx1->setCurrentIndex(position);
    } else {
        m_notifier.notice(langText(
            LangNum, QStringLiteral("エラーしていますこのまま処理をしないでください"),
            QStringLiteral("There is an error. Please do not proceed with this process.")));
    }
    closeOpenPanel();
}

void TFrmQorvMain::RadioGroup1Click()
{
    ModeChgFlg = true;
    SetDelCharCount();
}

void TFrmQorvMain::RadioGroup2Click()
{
    DlmtStrL = StartRules::separator(radioGroup(2).itemIndex(), DlmtStrL);
    if (closeOpenPanel())
        ModeChgFlg = true;
}

void TFrmQorvMain::RadioGroup3Click()
{
    DlmtStrR = StartRules::separator(radioGroup(3).itemIndex(), DlmtStrR);
    if (closeOpenPanel())
        ModeChgFlg = true;
}

void TFrmQorvMain::RadioButton1Click()
{
    LRMode = ui->RadioButton1->isChecked();
}

void TFrmQorvMain::RadioButton2Click()
{
    LRMode = !ui->RadioButton2->isChecked();
}

void TFrmQorvMain::JvCheckBox1Click()
{
    mirrorBackupBox(ui->JvCheckBox1, ui->JvCheckBox3);
}

void TFrmQorvMain::JvCheckBox3Click()
{
    mirrorBackupBox(ui->JvCheckBox3, ui->JvCheckBox1);
}

// The two backup boxes always agree; an open panel shows the mode in its
// caption. The backup action and its stored flag are left alone.
void TFrmQorvMain::mirrorBackupBox(QCheckBox *clicked, QCheckBox *other)
{
    ModeChgFlg = true;
    other->setChecked(clicked->isChecked());
    if (FPnlFrm)
        FPnlFrm->updateTitle();
}

void TFrmQorvMain::JvCheckBox7Click()
{
    ModeChgFlg = true;
    closeOpenPanel();
    FtRMode = !ui->JvCheckBox7->isChecked();
}

void TFrmQorvMain::JvCheckBoxClick()
{
    ModeChgFlg = true;
}

// A text that is not a whole number ends here with the conversion error;
// nothing changes.
void TFrmQorvMain::ComboBox1Change()
{
    S_Mag = RunTime::strToInt(ui->ComboBox1->currentText());
    ModeChgFlg = true;
}

void TFrmQorvMain::Panel5MouseLeave()
{
    statusPanel(1)->clear();
}
