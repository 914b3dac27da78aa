/*
 * Holds the key table that SettingsFile reads: one row per SettingKey, in the enum's order. Small
 * constexpr helpers build the rows so that every field is filled for each type. row() indexes the
 * table by the enum's value. The slot functions turn a 1-based slot number into the key of a run
 * of consecutive enum values.
 */
#include "settings/SettingsKeys.h"

#include <QtGlobal>

#include <iterator>

namespace SettingsKeys {

namespace {

using T = Type;

// Without min and max, an integer row allows the whole int range, so the clamp in SettingsFile
// changes nothing.
constexpr Row integer(const char *section, const char *key, int value, int min = INT_MIN,
                      int max = INT_MAX)
{
    // Integer rows have an empty text default and no choices.
    return {section, key, T::Integer, value, "", min, max, nullptr};
}

// Boolean rows keep their default in number as 1 or 0; SettingsFile::boolean turns it back with
// number != 0.
constexpr Row boolean(const char *section, const char *key, bool value)
{
    return {section, key, T::Boolean, value ? 1 : 0, "", INT_MIN, INT_MAX, nullptr};
}

// A text row's choices stay null unless given, in which case any value is accepted.
constexpr Row text(const char *section, const char *key, const char *value,
                   const char *choices = nullptr)
{
    return {section, key, T::Text, 0, value, INT_MIN, INT_MAX, choices};
}

// Short section names so the table rows stay readable; each becomes the "[section]" name written
// to the file.
constexpr const char *W = "Window";
constexpr const char *C = "Condition";
constexpr const char *F = "FullColor";
constexpr const char *LR = "FooterLR";
constexpr const char *FD = "WindowFD";
constexpr const char *PC = "WindowPC";

// In the order of SettingKey.
const Row Rows[] = {
    integer(W, "Left", 150),
    integer(W, "Top", 150),
    integer(W, "Width", 340),
    integer(W, "Height", 500),
    integer(W, "ButtonSize", 1),
    boolean(W, "FormStyle", true),
    boolean(W, "FormSizeable", false),
    boolean(W, "FormTPMode", false),

    integer(C, "Theme", 0),
    integer(C, "Lang", 0),
    integer(C, "MAGNIFICATION", 1),
    integer(C, "CmdMode", 1),
    integer(C, "DlmtStrLNum", 0),
    integer(C, "DlmtStrRNum", 0),
    text(C, "DataPath", ""),
    boolean(C, "ICON_Flg", false),
    boolean(C, "DBox_Flg", false),
    boolean(C, "BkupMode_Flg", false),
    boolean(C, "Copy_Flg", false),
    boolean(C, "Over_Flg", false),
    boolean(C, "FCopy_Flg", false),
    boolean(C, "FOver_Flg", false),
    boolean(C, "HPrpty_Flg", false),
    boolean(C, "FPrpty_Flg", false),
    boolean(C, "LeftF_Flg", false),
    boolean(C, "FExchg_Flg", false),
    boolean(C, "OpExcel_Flg", false),
    boolean(C, "BoxPos_Flg", false),
    boolean(C, "BoxSize_Flg", false),
    boolean(C, "FldChkBx1", false),
    boolean(C, "FldChkBx2", false),
    boolean(C, "FldChkBx3", false),
    boolean(C, "FldChkBx4", false),
    boolean(C, "FldChkBx5", false),
    boolean(C, "FldChkBx7", false),
    boolean(C, "FldChkBx9", false),
    boolean(C, "FldChkBx8", false),
    integer(C, "QorCmbBx1", -1),
    integer(C, "QorCmbBx2", -1),
    integer(C, "QorCmbBx3", -1),
    integer(C, "QorCmbBx4", -1),
    integer(C, "QorCmbBx5", -1),
    integer(C, "FTCmbBx1", -1),
    text(C, "FTCmbBx2", ""),
    integer(C, "FStr_Num", 1),
    // The slider's range.
    integer(C, "Trns_Num", 25, 0, 100),
    integer(C, "FTR_StrNum", 0),
    integer(C, "FTRBk_StrNum", 0),
    text(C, "Font_Name", "Meiryo UI"),
    integer(C, "Font_Size", 11),
    integer(C, "Font_Color", 0),
    integer(C, "Font_Atribute", 0),
    boolean(C, "LRMode", false),

    // 0 stands for the colour's default, which the colour list knows.
    integer(F, "Color1", 0),
    integer(F, "Color2", 0),
    integer(F, "Color3", 0),
    integer(F, "Color4", 0),

    text(LR, "Footer1", "L", "L|R"),
    text(LR, "Footer2", "L", "L|R"),
    text(LR, "Footer3", "L", "L|R"),
    text(LR, "Footer4", "L", "L|R"),
    text(LR, "Footer5", "L", "L|R"),

    // A panel lower than 50 pixels would hide its areas.
    integer(FD, "Left", 50),
    integer(FD, "Top", 50),
    integer(FD, "Width", 150),
    integer(FD, "Height", 243, 50),

    integer(PC, "Left", 50),
    integer(PC, "Top", 50),
    integer(PC, "Width", 300),
    integer(PC, "Height", 600),
};
// This catches a missing or extra row but not two rows in the wrong order, which would give a key
// another key's section, name and default.
static_assert(std::size(Rows) == Count, "one row per SettingKey");

// Example: slotCombo(3) gives QorCmbBx1 + 2, which is QorCmbBx3. This only works because the
// numbered keys follow each other in the enum.
SettingKey nth(SettingKey first, int n, int count)
{
    // Checked only in debug builds; in a release build an out-of-range n gives a neighbouring key.
    Q_ASSERT(n >= 1 && n <= count);
    return SettingKey(int(first) + n - 1);
}

} // namespace

const Row &row(SettingKey key)
{
    // The enum value is the index, so Rows must list the keys in exactly the order of SettingKey.
    return Rows[int(key)];
}

SettingKey slotBox(int n)
{
    // Slots 1 to 5 reach FldChkBx1 to FldChkBx5; FldChkBx7, 9 and 8 come after them in the enum
    // and are named directly.
    return nth(SettingKey::FldChkBx1, n, 5);
}

SettingKey slotCombo(int n)
{
    return nth(SettingKey::QorCmbBx1, n, 5);
}

SettingKey footerSide(int n)
{
    return nth(SettingKey::Footer1, n, 5);
}

SettingKey color(int n)
{
    // Four colours, unlike the five slots of the other runs.
    return nth(SettingKey::Color1, n, 4);
}

} // namespace SettingsKeys
