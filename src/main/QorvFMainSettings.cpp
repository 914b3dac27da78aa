// The settings window's side of the settings file and the list files: where
// they are, the reading pass at creation and the writes at exit, at hiding and
// for single actions.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "main/RadioGroup.h"
#include "engine/FooterTexts.h"
#include "settings/LanguageOverride.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsLocation.h"
#include "platform/Notifier.h"
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

const QString Window = QStringLiteral("Window");
const QString Condition = QStringLiteral("Condition");
const QString FullColor = QStringLiteral("FullColor");
const QString FooterLR = QStringLiteral("FooterLR");

QString key(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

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

void TFrmQorvMain::ReadLocaleReg(int &langNum) const
{
    const LanguageOverride store(m_languageStorePath.isEmpty() ? LanguageOverride::defaultStorePath()
                                                               : m_languageStorePath);
    store.read(m_executablePath, langNum);
}

// Stored values go into the controls through their ordinary setters, so that
// the controls' handlers run as for a user's change; the creation clears the
// settings-changed flag they may set.
void TFrmQorvMain::readSettings()
{
    const ProfileFile ini(IniFilePath);
    const Ui::TFrmQorvMain *u = ui;

    move(ini.ReadInteger(Window, QStringLiteral("Left"), 150), ini.ReadInteger(Window, QStringLiteral("Top"), 150));
    resize(ini.ReadInteger(Window, QStringLiteral("Width"), 340), ini.ReadInteger(Window, QStringLiteral("Height"), 500));
    ButtonSize = ini.ReadInteger(Window, QStringLiteral("ButtonSize"), 1);
    u->StayONTop->setChecked(ini.ReadBool(Window, QStringLiteral("FormStyle"), true));
    u->FrmSizeable->setChecked(ini.ReadBool(Window, QStringLiteral("FormSizeable"), false));
    u->FrmTPMode->setChecked(ini.ReadBool(Window, QStringLiteral("FormTPMode"), false));

    StyleNum = ini.ReadInteger(Condition, QStringLiteral("Theme"), 0);
    applyStyle();

    LangNum = ini.ReadInteger(Condition, QStringLiteral("Lang"), 0);
    ReadLocaleReg(LangNum);
    applyLanguage();

    S_Mag = ini.ReadInteger(Condition, QStringLiteral("MAGNIFICATION"), 1);
    CmdMode = ini.ReadInteger(Condition, QStringLiteral("CmdMode"), 1);
    radioGroup(2).setItemIndex(ini.ReadInteger(Condition, QStringLiteral("DlmtStrLNum"), 0));
    radioGroup(3).setItemIndex(ini.ReadInteger(Condition, QStringLiteral("DlmtStrRNum"), 0));

    u->BkupMode->setChecked(ini.ReadBool(Condition, QStringLiteral("BkupMode_Flg"), false));
    u->JvCheckBox1->setChecked(u->BkupMode->isChecked());
    u->JvCheckBox3->setChecked(u->BkupMode->isChecked());

    u->CheckBox1->setChecked(ini.ReadBool(Condition, QStringLiteral("ICON_Flg"), false));
    u->CheckBox5->setChecked(ini.ReadBool(Condition, QStringLiteral("DBox_Flg"), false));
    u->JvCheckBox2->setChecked(ini.ReadBool(Condition, QStringLiteral("Over_Flg"), false));
    u->JvCheckBox3->setChecked(u->JvCheckBox1->isChecked());
    u->JvCheckBox4->setChecked(ini.ReadBool(Condition, QStringLiteral("FOver_Flg"), false));
    u->JvCheckBox5->setChecked(ini.ReadBool(Condition, QStringLiteral("HPrpty_Flg"), false));
    u->JvCheckBox6->setChecked(ini.ReadBool(Condition, QStringLiteral("FPrpty_Flg"), false));
    u->JvCheckBox7->setChecked(ini.ReadBool(Condition, QStringLiteral("LeftF_Flg"), false));
    FtRMode = !u->JvCheckBox7->isChecked();
    u->JvCheckBox8->setChecked(ini.ReadBool(Condition, QStringLiteral("FExchg_Flg"), false));
    u->JvCheckBox10->setChecked(ini.ReadBool(Condition, QStringLiteral("OpExcel_Flg"), false));
    u->JvCheckBox11->setChecked(ini.ReadBool(Condition, QStringLiteral("BoxPos_Flg"), false));
    u->JvCheckBox12->setChecked(ini.ReadBool(Condition, QStringLiteral("BoxSize_Flg"), false));

    // Pulled back horizontally onto the desktop; the top edge is left alone.
    if (!u->JvCheckBox11->isChecked()) {
        const QRect desktop = virtualDesktop();
        move(clampLeftToScreen(x(), width(), desktop.left(), desktop.width()), y());
    }

    QCheckBox *const areaBoxes[] = {u->FldChkBx1, u->FldChkBx2, u->FldChkBx3, u->FldChkBx4,
                                    u->FldChkBx5, u->FldChkBx7, u->FldChkBx9, u->FldChkBx8};
    for (QCheckBox *box : areaBoxes)
        box->setChecked(ini.ReadBool(Condition, box->objectName(), false));

    radioGroup(1).setItemIndex(ini.ReadInteger(Condition, QStringLiteral("FStr_Num"), 1));
    FTR_StrNum = ini.ReadInteger(Condition, QStringLiteral("FTR_StrNum"), 0);
    FTRBk_StrNum = ini.ReadInteger(Condition, QStringLiteral("FTRBk_StrNum"), 0);
    // The slider keeps its position within its range by itself.
    u->TrackBar1->setValue(ini.ReadInteger(Condition, QStringLiteral("Trns_Num"), 25));

    readFooterList();
    QComboBox *const slotCombos[] = {u->QorCmbBx1, u->QorCmbBx2, u->QorCmbBx3, u->QorCmbBx4, u->QorCmbBx5};
    for (QComboBox *combo : slotCombos)
        selectPosition(combo, ini.ReadInteger(Condition, combo->objectName(), -1));
    applySlotRules();

    selectPosition(u->FtCmbBx1, ini.ReadInteger(Condition, QStringLiteral("FTCmbBx1"), -1));
    {
        const QSignalBlocker blocker(u->FtCmbBx2);
        u->FtCmbBx2->setEditText(ini.ReadString(Condition, QStringLiteral("FTCmbBx2"), QString()));
    }

    const QString fontName = ini.ReadString(Condition, QStringLiteral("Font_Name"), QStringLiteral("Meiryo UI"));
    if (!fontName.isEmpty())
        FontDialog1Font.setFamily(fontName);
    const int fontSize = ini.ReadInteger(Condition, QStringLiteral("Font_Size"), 11);
    if (fontSize > 0)
        FontDialog1Font.setPointSize(fontSize);
    ColorBox1Color = quint32(ini.ReadInteger(Condition, QStringLiteral("Font_Color"), 0));
    u->Edit2->setText(FontDialog1Font.family());
    u->Edit3->setText(QString::number(FontDialog1Font.pointSize()));
    FontAT = quint8(ini.ReadInteger(Condition, QStringLiteral("Font_Atribute"), 0) & 0xFF);

    LRMode = ini.ReadBool(Condition, QStringLiteral("LRMode"), false);
    (LRMode ? u->RadioButton1 : u->RadioButton2)->setChecked(true);

    u->JvFullColorGroup1->setCount(4);
    u->JvFullColorGroup1->setColumns(4);
    QList<quint32> colors;
    for (int i = 0; i < 4; ++i) {
        const int value = ini.ReadInteger(FullColor, key("Color", i + 1), 0);
        colors << (value == 0 ? PanelColorList::Defaults[i] : quint32(value));
    }
    m_panelColors.setColors(colors);
    showPanelColors();

    QComboBox *const sideCombos[] = {u->QorCmbBx1, u->QorCmbBx2, u->QorCmbBx3, u->QorCmbBx4, u->QorCmbBx5};
    QPushButton *const sideButtons[] = {u->BitBtn1, u->BitBtn2, u->BitBtn3, u->BitBtn4, u->BitBtn5};
    for (int i = 0; i < 5; ++i) {
        QString side = ini.ReadString(FooterLR, key("Footer", i + 1), QStringLiteral("L"));
        if (side != QLatin1String("L") && side != QLatin1String("R"))
            side = QStringLiteral("L");
        sideButtons[i]->setText(side);
        sideCombos[i]->setLayoutDirection(side == QLatin1String("R") ? Qt::RightToLeft : Qt::LeftToRight);
    }

    readCustomTextList();
    readAddingList();
}

// The footer list and the slot combos' copies of it. A list that cannot be
// loaded leaves the list empty and the combos as they were.
void TFrmQorvMain::readFooterList()
{
    ui->ListBox1->clear();
    const ListFiles::LoadResult result =
        ListFiles::load(ListFiles::filePath(MyAppDataPath, ListFiles::Kind::Footer, LangNum));
    m_listSaveGuard.noteLoad(ListFiles::Kind::Footer, result);
    if (!result.loaded())
        return;
    ui->ListBox1->addItems(result.entries);
    for (QComboBox *combo : {ui->QorCmbBx1, ui->QorCmbBx2, ui->QorCmbBx3, ui->QorCmbBx4, ui->QorCmbBx5}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(result.entries);
    }
}

void TFrmQorvMain::readCustomTextList()
{
    const ListFiles::Kind kind = ListFiles::Kind::CustomText;
    const ListFiles::LoadResult result = ListFiles::load(ListFiles::filePath(MyAppDataPath, kind, LangNum));
    m_listSaveGuard.noteLoad(kind, result);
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
    const ListFiles::LoadResult result = ListFiles::load(ListFiles::filePath(MyAppDataPath, kind, LangNum));
    m_listSaveGuard.noteLoad(kind, result);
    if (result.loaded()) {
        replaceItemsKeepingText(ui->FtCmbBx2, result.entries);
    } else {
        FTRBk_StrNum = 0;
        replaceItemsKeepingText(ui->FtCmbBx2, ListFiles::fallback(kind, LangNum));
    }
}

// Every key in the order of the complete write. The write at hiding leaves
// out the two list positions and the footer sides.
void TFrmQorvMain::writeSettings(ProfileFile &ini, WriteScope scope) const
{
    const Ui::TFrmQorvMain *u = ui;
    ini.WriteInteger(Window, QStringLiteral("Left"), x());
    ini.WriteInteger(Window, QStringLiteral("Top"), y());
    ini.WriteInteger(Window, QStringLiteral("Width"), width());
    ini.WriteInteger(Window, QStringLiteral("Height"), height());
    ini.WriteInteger(Window, QStringLiteral("ButtonSize"), ButtonSize);
    ini.WriteBool(Window, QStringLiteral("FormStyle"), u->StayONTop->isChecked());
    ini.WriteBool(Window, QStringLiteral("FormSizeable"), u->FrmSizeable->isChecked());
    ini.WriteBool(Window, QStringLiteral("FormTPMode"), u->FrmTPMode->isChecked());

    ini.WriteInteger(Condition, QStringLiteral("Theme"), StyleNum);
    ini.WriteInteger(Condition, QStringLiteral("Lang"), LangNum);
    ini.WriteInteger(Condition, QStringLiteral("MAGNIFICATION"), S_Mag);
    ini.WriteInteger(Condition, QStringLiteral("CmdMode"), CmdMode);
    ini.WriteInteger(Condition, QStringLiteral("DlmtStrLNum"), radioGroup(2).itemIndex());
    ini.WriteInteger(Condition, QStringLiteral("DlmtStrRNum"), radioGroup(3).itemIndex());
    ini.WriteString(Condition, QStringLiteral("DataPath"), QString());
    ini.WriteBool(Condition, QStringLiteral("ICON_Flg"), u->CheckBox1->isChecked());
    ini.WriteBool(Condition, QStringLiteral("DBox_Flg"), u->CheckBox5->isChecked());
    ini.WriteBool(Condition, QStringLiteral("BkupMode_Flg"), u->BkupMode->isChecked());
    const std::pair<const char *, QCheckBox *> optionBoxes[] = {
        {"Copy_Flg", u->JvCheckBox1},   {"Over_Flg", u->JvCheckBox2},    {"FCopy_Flg", u->JvCheckBox3},
        {"FOver_Flg", u->JvCheckBox4},  {"HPrpty_Flg", u->JvCheckBox5},  {"FPrpty_Flg", u->JvCheckBox6},
        {"LeftF_Flg", u->JvCheckBox7},  {"FExchg_Flg", u->JvCheckBox8},  {"OpExcel_Flg", u->JvCheckBox10},
        {"BoxPos_Flg", u->JvCheckBox11}, {"BoxSize_Flg", u->JvCheckBox12},
    };
    for (const auto &[name, box] : optionBoxes)
        ini.WriteBool(Condition, QString::fromLatin1(name), box->isChecked());
    for (QCheckBox *box : {u->FldChkBx1, u->FldChkBx2, u->FldChkBx3, u->FldChkBx4, u->FldChkBx5, u->FldChkBx7,
                           u->FldChkBx9, u->FldChkBx8})
        ini.WriteBool(Condition, box->objectName(), box->isChecked());
    for (QComboBox *combo : {u->QorCmbBx1, u->QorCmbBx2, u->QorCmbBx3, u->QorCmbBx4, u->QorCmbBx5})
        ini.WriteInteger(Condition, combo->objectName(), combo->currentIndex());
    ini.WriteInteger(Condition, QStringLiteral("FTCmbBx1"), u->FtCmbBx1->currentIndex());
    ini.WriteString(Condition, QStringLiteral("FTCmbBx2"), u->FtCmbBx2->currentText());
    ini.WriteInteger(Condition, QStringLiteral("FStr_Num"), radioGroup(1).itemIndex());
    ini.WriteInteger(Condition, QStringLiteral("Trns_Num"), u->TrackBar1->value());
    if (scope == WriteScope::Exit) {
        ini.WriteInteger(Condition, QStringLiteral("FTR_StrNum"), FTR_StrNum);
        ini.WriteInteger(Condition, QStringLiteral("FTRBk_StrNum"), FTRBk_StrNum);
    }
    ini.WriteString(Condition, QStringLiteral("Font_Name"), FontDialog1Font.family());
    ini.WriteInteger(Condition, QStringLiteral("Font_Size"), FontDialog1Font.pointSize());
    ini.WriteInteger(Condition, QStringLiteral("Font_Color"), int(ColorBox1Color));
    ini.WriteInteger(Condition, QStringLiteral("Font_Atribute"), FontAT);
    ini.WriteBool(Condition, QStringLiteral("LRMode"), LRMode);

    for (int i = 0; i < u->JvFullColorGroup1->count(); ++i)
        ini.WriteInteger(FullColor, key("Color", i + 1), int(u->JvFullColorGroup1->color(i)));

    if (scope == WriteScope::Exit) {
        QPushButton *const sideButtons[] = {u->BitBtn1, u->BitBtn2, u->BitBtn3, u->BitBtn4, u->BitBtn5};
        for (int i = 0; i < 5; ++i)
            ini.WriteString(FooterLR, key("Footer", i + 1), sideButtons[i]->text());
    }
}

// A list that cannot be written is passed over without a word.
void TFrmQorvMain::saveList(ListFiles::Kind kind, const QStringList &entries)
{
    if (m_listSaveGuard.maySave(kind))
        ListFiles::save(ListFiles::filePath(MyAppDataPath, kind, LangNum), entries);
}

// The exit-time write. A settings file that cannot be written is reported,
// and the exit goes on: a folder that refuses writes must not keep the
// program from ending. The lists are then not attempted either.
void TFrmQorvMain::FormClose()
{
    if (!common_ConfigFlg)
        return;
    try {
        ProfileFile ini(IniFilePath);
        writeSettings(ini, WriteScope::Exit);
    } catch (const ProfileWriteError &e) {
        m_notifier.error(e.text());
        return;
    }
    if (LangChg)
        return;
    saveList(ListFiles::Kind::Footer, listBox1Items());
    saveList(ListFiles::Kind::CustomText, itemsOf(ui->SpFtCmbBx1));
    saveList(ListFiles::Kind::Adding, itemsOf(ui->FtCmbBx2));
}

void TFrmQorvMain::SaveActionFlag(int N)
{
    try {
        ProfileFile ini(IniFilePath);
        switch (N) {
        case 1:
            ini.WriteBool(Window, QStringLiteral("FormStyle"), ui->StayONTop->isChecked());
            break;
        case 2:
            ini.WriteBool(Window, QStringLiteral("FormSizeable"), ui->FrmSizeable->isChecked());
            break;
        case 3:
            ini.WriteBool(Window, QStringLiteral("FormTPMode"), ui->FrmTPMode->isChecked());
            break;
        case 4:
            ini.WriteBool(Condition, QStringLiteral("BkupMode_Flg"), ui->BkupMode->isChecked());
            break;
        default:
            break;
        }
    } catch (const ProfileWriteError &e) {
        m_notifier.error(e.text());
    }
}

// The first showing through NormalFrm puts the window where it was last left,
// kept on the desktop.
void TFrmQorvMain::placeOnFirstShowing()
{
    int left = 0, width = 0, top = 0;
    {
        const ProfileFile ini(IniFilePath);
        left = ini.ReadInteger(Window, QStringLiteral("Left"), 0);
        width = ini.ReadInteger(Window, QStringLiteral("Width"), 0);
        top = ini.ReadInteger(Window, QStringLiteral("Top"), 0);
    }
    if (left == 0 || width == 0 || top == 0)
        return;
    const QRect desktop = virtualDesktop();
    if (desktop.left() > left)
        left = desktop.left();
    else if (!ui->JvCheckBox11->isChecked() && desktop.left() + desktop.width() < left + width)
        left = desktop.left() + desktop.width() - width;
    if (x() != left) {
        move(left, y());
        resize(width, height());
        move(x(), top);
    }
}
