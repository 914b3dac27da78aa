#pragma once

#include <QString>

#include <climits>

// Every key of the settings file, one row each: section, key, type, default
// and the range a read value is kept in. Every reader and writer of the
// settings file names its keys by these identifiers (through SettingsFile);
// no section or key name is spelled anywhere else. The order is that of the
// complete write at exit.
enum class SettingKey {
    Window_Left,
    Window_Top,
    Window_Width,
    Window_Height,
    ButtonSize,
    FormStyle,
    FormSizeable,
    FormTPMode,
    Theme,
    Lang,
    MAGNIFICATION,
    CmdMode,
    DlmtStrLNum,
    DlmtStrRNum,
    DataPath,
    ICON_Flg,
    DBox_Flg,
    BkupMode_Flg,
    Copy_Flg,
    Over_Flg,
    FCopy_Flg,
    FOver_Flg,
    HPrpty_Flg,
    FPrpty_Flg,
    LeftF_Flg,
    FExchg_Flg,
    OpExcel_Flg,
    BoxPos_Flg,
    BoxSize_Flg,
    FldChkBx1,
    FldChkBx2,
    FldChkBx3,
    FldChkBx4,
    FldChkBx5,
    FldChkBx7,
    FldChkBx9,
    FldChkBx8,
    QorCmbBx1,
    QorCmbBx2,
    QorCmbBx3,
    QorCmbBx4,
    QorCmbBx5,
    FTCmbBx1,
    FTCmbBx2,
    FStr_Num,
    Trns_Num,
    FTR_StrNum,
    FTRBk_StrNum,
    Font_Name,
    Font_Size,
    Font_Color,
    Font_Atribute,
    LRMode,
    Color1,
    Color2,
    Color3,
    Color4,
    Footer1,
    Footer2,
    Footer3,
    Footer4,
    Footer5,
    // The drop panel's placement.
    WindowFD_Left,
    WindowFD_Top,
    WindowFD_Width,
    WindowFD_Height,
    // The property window's placement.
    WindowPC_Left,
    WindowPC_Top,
    WindowPC_Width,
    WindowPC_Height,
};

namespace SettingsKeys {

enum class Type { Integer, Boolean, Text };

struct Row
{
    const char *section;
    const char *key;
    Type type;
    int number = 0;        // default of an integer or boolean key
    const char *text = ""; // default of a text key (UTF-8)
    int min = INT_MIN;     // an integer read is kept within min..max
    int max = INT_MAX;
    const char *choices =
        nullptr; // a text key: the values allowed, "|" between them; others read as the default
};

const Row &row(SettingKey key);
constexpr int Count = int(SettingKey::WindowPC_Height) + 1;

// The numbered keys: slot n (1..5) of FldChkBx/QorCmbBx/Footer, colour n (1..4).
SettingKey slotBox(int n);
SettingKey slotCombo(int n);
SettingKey footerSide(int n);
SettingKey color(int n);

} // namespace SettingsKeys
