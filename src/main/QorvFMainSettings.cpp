// The settings window's side of the settings file and the list files: where
// they are, the reading pass at creation and the writes at exit, at hiding and
// for single actions.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "main/RadioGroup.h"
#include "engine/FooterTexts.h"
#include "settings/LanguageOverride.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"
#include "platform/Notifier.h"
#include "platform/WindowPlacement.h"
#include "platform/gui/FrameReports.h"
#include "platform/gui/VisualStyle.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <cmath>

namespace {

using K = SettingKey;
using SettingsKeys::color;
using SettingsKeys::footerSide;
using SettingsKeys::slotBox;
using SettingsKeys::slotCombo;

// New items for a combo whose text must stay as it is (a stored text, or one
// the user typed); nothing is selected afterwards.
void replaceItemsKeepingText(QComboBox *combo, const QStringList &items)
{
    const QSignalBlocker blocker(combo);
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void selectPosition(QComboBox *combo, int position)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

QRect virtualDesktop()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

} // namespace

QStringList TFrmQorvMain::itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void TFrmQorvMain::resolveSettingsFolder()
{
    const SettingsLocation::Resolved resolved = SettingsLocation::resolve(m_executablePath);
    MyAppDataPath = resolved.MyAppDataPath;
    IniFilePath = resolved.IniFilePath;
}

// The stored style goes on before the form's widgets exist, so each widget
// is polished once; reading the settings later applies it at no cost.
void TFrmQorvMain::applyStoredStyleFirst()
{
    resolveSettingsFolder();
    VisualStyle::apply(SettingsFile(IniFilePath).integer(K::Theme));
}

void TFrmQorvMain::ReadLocaleReg(int &langNum) const
{
    const LanguageOverride store(
        m_languageStorePath.isEmpty() ? LanguageOverride::defaultStorePath() : m_languageStorePath);
    store.read(m_executablePath, langNum);
}

// Stored values go into the controls through their ordinary setters, so that
// the controls' handlers run as for a user's change; the creation clears the
// settings-changed flag they may set.
void TFrmQorvMain::readSettings()
{
    const SettingsFile ini(IniFilePath);
    m_filesNotRead.note(IniFilePath, ini.fileStatus());
    const Ui::TFrmQorvMain *u = ui;

    m_frameReports->moveFrameTo(QPoint(ini.integer(K::Window_Left), ini.integer(K::Window_Top)));
    resize(ini.integer(K::Window_Width), ini.integer(K::Window_Height));
    ButtonSize = ini.integer(K::ButtonSize);
    u->StayONTop->setChecked(ini.boolean(K::FormStyle));
    u->FrmSizeable->setChecked(ini.boolean(K::FormSizeable));
    u->FrmTPMode->setChecked(ini.boolean(K::FormTPMode));

    StyleNum = ini.integer(K::Theme);
    applyStyle();

    LangNum = ini.integer(K::Lang);
    ReadLocaleReg(LangNum);
    applyLanguage();

    S_Mag = ini.integer(K::MAGNIFICATION);
    CmdMode = ini.integer(K::CmdMode);
    radioGroup(2).setItemIndex(ini.integer(K::DlmtStrLNum));
    radioGroup(3).setItemIndex(ini.integer(K::DlmtStrRNum));

    u->BkupMode->setChecked(ini.boolean(K::BkupMode_Flg));
    u->JvCheckBox1->setChecked(u->BkupMode->isChecked());
    u->JvCheckBox3->setChecked(u->BkupMode->isChecked());

    u->CheckBox1->setChecked(ini.boolean(K::ICON_Flg));
    u->CheckBox5->setChecked(ini.boolean(K::DBox_Flg));
    u->JvCheckBox2->setChecked(ini.boolean(K::Over_Flg));
    u->JvCheckBox3->setChecked(u->JvCheckBox1->isChecked());
    u->JvCheckBox4->setChecked(ini.boolean(K::FOver_Flg));
    u->JvCheckBox5->setChecked(ini.boolean(K::HPrpty_Flg));
    u->JvCheckBox6->setChecked(ini.boolean(K::FPrpty_Flg));
    u->JvCheckBox7->setChecked(ini.boolean(K::LeftF_Flg));
    FtRMode = !u->JvCheckBox7->isChecked();
    u->JvCheckBox8->setChecked(ini.boolean(K::FExchg_Flg));
    u->JvCheckBox10->setChecked(ini.boolean(K::OpExcel_Flg));
    u->JvCheckBox11->setChecked(ini.boolean(K::BoxPos_Flg));
    u->JvCheckBox12->setChecked(ini.boolean(K::BoxSize_Flg));

    // Pulled back horizontally onto the desktop; the top edge is left alone.
    if (!u->JvCheckBox11->isChecked()) {
        const QRect desktop = virtualDesktop();
        move(clampLeftToScreen(x(), width(), desktop.left(), desktop.width()), y());
    }

    for (const auto &[box, key] : areaBoxes())
        box->setChecked(ini.boolean(key));

    radioGroup(1).setItemIndex(ini.integer(K::FStr_Num));
    FTR_StrNum = ini.integer(K::FTR_StrNum);
    FTRBk_StrNum = ini.integer(K::FTRBk_StrNum);
    u->TrackBar1->setValue(ini.integer(K::Trns_Num));

    readFooterList();
    for (int slot = 1; slot <= 5; ++slot)
        selectPosition(slotCombo(slot), ini.integer(SettingsKeys::slotCombo(slot)));
    applySlotRules();

    selectPosition(u->FtCmbBx1, ini.integer(K::FTCmbBx1));
    {
        const QSignalBlocker blocker(u->FtCmbBx2);
        u->FtCmbBx2->setEditText(ini.text(K::FTCmbBx2));
    }

    const QString fontName = ini.text(K::Font_Name);
    if (!fontName.isEmpty())
        FontDialog1Font.setFamily(fontName);
    const int fontSize = ini.integer(K::Font_Size);
    if (fontSize > 0)
        FontDialog1Font.setPointSize(fontSize);
    ColorBox1Color = quint32(ini.integer(K::Font_Color));
    u->Edit2->setText(FontDialog1Font.family());
    u->Edit3->setText(QString::number(FontDialog1Font.pointSize()));
    FontAT = quint8(ini.integer(K::Font_Atribute) & 0xFF);

    LRMode = ini.boolean(K::LRMode);
    (LRMode ? u->RadioButton1 : u->RadioButton2)->setChecked(true);

    u->JvFullColorGroup1->setCount(4);
    u->JvFullColorGroup1->setColumns(4);
    QList<quint32> colors;
    for (int i = 0; i < 4; ++i) {
        const int value = ini.integer(color(i + 1));
        colors << (value == 0 ? PanelColorList::Defaults[i] : quint32(value));
    }
    m_panelColors.setColors(colors);
    showPanelColors();

    for (int slot = 1; slot <= 5; ++slot) {
        const QString side = ini.text(footerSide(slot));
        sideButton(slot)->setText(side);
        slotCombo(slot)->setLayoutDirection(side == QLatin1String("R") ? Qt::RightToLeft
                                                                       : Qt::LeftToRight);
    }

    readCustomTextList();
    readAddingList();
}

// The footer list and the slot combos' copies of it. A list that cannot be
// loaded leaves the list empty and the combos as they were.
void TFrmQorvMain::readFooterList()
{
    ui->ListBox1->clear();
    const ListFiles::LoadResult result = loadList(ListFiles::Kind::Footer);
    if (!result.loaded())
        return;
    ui->ListBox1->addItems(result.entries);
    for (QComboBox *combo :
         {ui->QorCmbBx1, ui->QorCmbBx2, ui->QorCmbBx3, ui->QorCmbBx4, ui->QorCmbBx5}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(result.entries);
    }
}

void TFrmQorvMain::readCustomTextList()
{
    const ListFiles::Kind kind = ListFiles::Kind::CustomText;
    const ListFiles::LoadResult result = loadList(kind);
    if (result.loaded()) {
        replaceItemsKeepingText(ui->SpFtCmbBx1, result.entries);
    } else {
        replaceItemsKeepingText(ui->SpFtCmbBx1, ListFiles::fallback(kind, LangNum));
        FTR_StrNum = 0;
    }

    if (FTR_StrNum >= 0 && FTR_StrNum < ui->SpFtCmbBx1->count()) {
        const QString text = ui->SpFtCmbBx1->itemText(FTR_StrNum);
        {
            const QSignalBlocker blocker(ui->SpFtCmbBx1);
            ui->SpFtCmbBx1->setEditText(text);
        }
        radioGroup(1).setItemText(3, FooterTexts::customTextCaption(text, LangNum));
    } else {
        radioGroup(1).setItemText(3, ListFiles::fallback(kind, LangNum).value(0));
    }
}

void TFrmQorvMain::readAddingList()
{
    const ListFiles::Kind kind = ListFiles::Kind::Adding;
    const ListFiles::LoadResult result = loadList(kind);
    if (result.loaded()) {
        replaceItemsKeepingText(ui->FtCmbBx2, result.entries);
    } else {
        FTRBk_StrNum = 0;
        replaceItemsKeepingText(ui->FtCmbBx2, ListFiles::fallback(kind, LangNum));
    }
}

// A list file as the creation reads it: one that is there but damaged or not
// read is kept from being written over.
ListFiles::LoadResult TFrmQorvMain::loadList(ListFiles::Kind kind)
{
    const QString path = ListFiles::filePath(MyAppDataPath, kind, LangNum);
    const ListFiles::LoadResult result = ListFiles::load(path);
    m_listSaveGuard.noteLoad(kind, result);
    m_filesNotRead.note(path, result.file);
    return result;
}

// The user changed a list. One whose file was not read, or which grew past
// what a file the program reads holds, stays unsaved, which he is told once.
void TFrmQorvMain::userChangedList(ListFiles::Kind kind)
{
    if (const auto why = m_listSaveGuard.noteUserChange(kind, listEntries(kind)))
        m_notifier.notice(ListFiles::changeNotSavedNotice(
            ListFiles::filePath(MyAppDataPath, kind, LangNum), *why, LangNum));
}

// The eight area enable boxes in the order of the file.
QList<std::pair<QCheckBox *, SettingKey>> TFrmQorvMain::areaBoxes() const
{
    const Ui::TFrmQorvMain *u = ui;
    return {{u->FldChkBx1, K::FldChkBx1}, {u->FldChkBx2, K::FldChkBx2},
            {u->FldChkBx3, K::FldChkBx3}, {u->FldChkBx4, K::FldChkBx4},
            {u->FldChkBx5, K::FldChkBx5}, {u->FldChkBx7, K::FldChkBx7},
            {u->FldChkBx9, K::FldChkBx9}, {u->FldChkBx8, K::FldChkBx8}};
}

// Every key in the order of the complete write. The write at hiding leaves
// out the two list positions and the footer sides.
void TFrmQorvMain::writeSettings(SettingsFile &ini, WriteScope scope) const
{
    const Ui::TFrmQorvMain *u = ui;
    // The frame's corner, where a move at the next start puts it.
    const QPoint corner = m_frameReports->frameCorner();
    ini.setInteger(K::Window_Left, corner.x());
    ini.setInteger(K::Window_Top, corner.y());
    ini.setInteger(K::Window_Width, width());
    ini.setInteger(K::Window_Height, height());
    ini.setInteger(K::ButtonSize, ButtonSize);
    ini.setBoolean(K::FormStyle, u->StayONTop->isChecked());
    ini.setBoolean(K::FormSizeable, u->FrmSizeable->isChecked());
    ini.setBoolean(K::FormTPMode, u->FrmTPMode->isChecked());

    ini.setInteger(K::Theme, StyleNum);
    ini.setInteger(K::Lang, LangNum);
    ini.setInteger(K::MAGNIFICATION, S_Mag);
    ini.setInteger(K::CmdMode, CmdMode);
    ini.setInteger(K::DlmtStrLNum, radioGroup(2).itemIndex());
    ini.setInteger(K::DlmtStrRNum, radioGroup(3).itemIndex());
    ini.setText(K::DataPath, QString());
    ini.setBoolean(K::ICON_Flg, u->CheckBox1->isChecked());
    ini.setBoolean(K::DBox_Flg, u->CheckBox5->isChecked());
    ini.setBoolean(K::BkupMode_Flg, u->BkupMode->isChecked());
    const std::pair<SettingKey, QCheckBox *> optionBoxes[] = {
        {K::Copy_Flg, u->JvCheckBox1},     {K::Over_Flg, u->JvCheckBox2},
        {K::FCopy_Flg, u->JvCheckBox3},    {K::FOver_Flg, u->JvCheckBox4},
        {K::HPrpty_Flg, u->JvCheckBox5},   {K::FPrpty_Flg, u->JvCheckBox6},
        {K::LeftF_Flg, u->JvCheckBox7},    {K::FExchg_Flg, u->JvCheckBox8},
        {K::OpExcel_Flg, u->JvCheckBox10}, {K::BoxPos_Flg, u->JvCheckBox11},
        {K::BoxSize_Flg, u->JvCheckBox12},
    };
    for (const auto &[key, box] : optionBoxes)
        ini.setBoolean(key, box->isChecked());
    for (const auto &[box, key] : areaBoxes())
        ini.setBoolean(key, box->isChecked());
    for (int slot = 1; slot <= 5; ++slot)
        ini.setInteger(SettingsKeys::slotCombo(slot), slotCombo(slot)->currentIndex());
    ini.setInteger(K::FTCmbBx1, u->FtCmbBx1->currentIndex());
    ini.setText(K::FTCmbBx2, u->FtCmbBx2->currentText());
    ini.setInteger(K::FStr_Num, radioGroup(1).itemIndex());
    ini.setInteger(K::Trns_Num, u->TrackBar1->value());
    if (scope == WriteScope::Exit) {
        ini.setInteger(K::FTR_StrNum, FTR_StrNum);
        ini.setInteger(K::FTRBk_StrNum, FTRBk_StrNum);
    }
    ini.setText(K::Font_Name, FontDialog1Font.family());
    ini.setInteger(K::Font_Size, FontDialog1Font.pointSize());
    ini.setInteger(K::Font_Color, int(ColorBox1Color));
    ini.setInteger(K::Font_Atribute, FontAT);
    ini.setBoolean(K::LRMode, LRMode);

    for (int i = 0; i < u->JvFullColorGroup1->count() && i < 4; ++i)
        ini.setInteger(color(i + 1), int(u->JvFullColorGroup1->color(i)));

    if (scope == WriteScope::Exit) {
        for (int slot = 1; slot <= 5; ++slot)
            ini.setText(footerSide(slot), sideButton(slot)->text());
    }
    commitSettings(ini);
}

// A file the write would make larger than the program reads is said once and
// then left as it is, as a file not read is: the close or hide that wrote
// goes on.
void TFrmQorvMain::commitSettings(SettingsFile &ini) const
{
    try {
        ini.commit();
    } catch (const SettingsTooLargeError &e) {
        m_notifier.error(e.text(LangNum));
    }
}

QStringList TFrmQorvMain::listEntries(ListFiles::Kind kind) const
{
    switch (kind) {
    case ListFiles::Kind::Footer:
        return listBox1Items();
    case ListFiles::Kind::CustomText:
        return itemsOf(ui->SpFtCmbBx1);
    case ListFiles::Kind::Adding:
        return itemsOf(ui->FtCmbBx2);
    }
    return {};
}

// A list that cannot be written is passed over without a word: a change the
// user made to it was said when it no longer fitted.
void TFrmQorvMain::saveList(ListFiles::Kind kind)
{
    if (m_listSaveGuard.maySave(kind))
        ListFiles::save(ListFiles::filePath(MyAppDataPath, kind, LangNum), listEntries(kind));
}

// The exit-time write. A settings file that cannot be written is reported
// and the lists are not attempted either.
bool TFrmQorvMain::FormClose()
{
    if (!common_ConfigFlg)
        return true;
    try {
        SettingsFile ini(IniFilePath);
        writeSettings(ini, WriteScope::Exit);
    } catch (const ProfileWriteError &e) {
        m_notifier.error(e.text(LangNum));
        return false;
    }
    if (LangChg)
        return true;
    saveList(ListFiles::Kind::Footer);
    saveList(ListFiles::Kind::CustomText);
    saveList(ListFiles::Kind::Adding);
    return true;
}

void TFrmQorvMain::SaveActionFlag(int N)
{
    try {
        SettingsFile ini(IniFilePath);
        switch (N) {
        case 1:
            ini.setBoolean(K::FormStyle, ui->StayONTop->isChecked());
            break;
        case 2:
            ini.setBoolean(K::FormSizeable, ui->FrmSizeable->isChecked());
            break;
        case 3:
            ini.setBoolean(K::FormTPMode, ui->FrmTPMode->isChecked());
            break;
        case 4:
            ini.setBoolean(K::BkupMode_Flg, ui->BkupMode->isChecked());
            break;
        default:
            break;
        }
        commitSettings(ini);
    } catch (const ProfileWriteError &e) {
        m_notifier.error(e.text(LangNum));
    }
}

// With no stored size the window grows on its first showing until its
// pages, laid out in the fonts and style at hand, need no scrolling, as far
// as the screen has room; a stored size is the user's and stays.
void TFrmQorvMain::noteWhetherSizeStored()
{
    const SettingsFile ini(IniFilePath);
    m_growToThePages =
        ini.integer(K::Window_Width, 0) == 0 || ini.integer(K::Window_Height, 0) == 0;
}

// The same size however often it runs: what the pages lack or have to spare
// is measured against the room without scroll bars. None while there are no
// pages to measure.
std::optional<QSize> TFrmQorvMain::sizeForThePages(const QMargins &frame) const
{
    const auto *pages = findChild<QScrollArea *>(QStringLiteral("PagesScrollArea"));
    // Shown during the creation (a notice's own event loop), before the pages
    // have their scroll area: the growing waits for a later showing.
    if (!pages)
        return std::nullopt;
    QSize grown = size() + pages->widget()->minimumSizeHint() - pages->maximumViewportSize();
    // At a fractional scale the screen's pixels round the window's size
    // either way: a pixel to spare keeps a rounding from scrolling the pages.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio))
        grown += QSize(1, 1);
    // A window the screen cannot hold scrolls, and its scroll bar takes width.
    if (grown.height() > screen()->availableGeometry().height() - frame.top() - frame.bottom())
        grown.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return grown.expandedTo(size());
}

// The first showing through NormalFrm puts the window where it was last left,
// kept on the desktop.
void TFrmQorvMain::placeOnFirstShowing()
{
    int left = 0, width = 0, top = 0;
    {
        // Here a missing value means "never placed", not the creation's default.
        const SettingsFile ini(IniFilePath);
        left = ini.integer(K::Window_Left, 0);
        width = ini.integer(K::Window_Width, 0);
        top = ini.integer(K::Window_Top, 0);
    }
    if (left == 0 || width == 0 || top == 0)
        return;
    const QRect desktop = virtualDesktop();
    if (desktop.left() > left)
        left = desktop.left();
    else if (!ui->JvCheckBox11->isChecked() && desktop.left() + desktop.width() < left + width)
        left = desktop.left() + desktop.width() - width;
    if (m_frameReports->frameCorner().x() != left) {
        m_frameReports->moveFrameTo(QPoint(left, top));
        resize(width, height());
    }
}
