#pragma once

#include <QString>

// Everything the drop panel reads from or asks of the main window. The main
// window implements it; tests use a plain fake. Every value is read afresh at
// the moment of use, so the panel always sees the current settings.
class DropPanelHost
{
public:
    // The check boxes the panel consults, by their control names.
    enum Box {
        JvCheckBox1,  // backup copies kept (JvCheckBox3 always agrees)
        JvCheckBox5,  // property check after a date-footer removal
        JvCheckBox6,  // property check after a text-footer removal
        JvCheckBox7,  // text-footer removal works on the left
        JvCheckBox11, // panel position fixed
        JvCheckBox12, // panel size fixed
    };

    // The main window's actions that the panel's context menu runs and whose
    // check marks it reads (transparent mode, backup mode ...).
    enum Action { StayONTop, FrmSizeable, FDropWShow, NormalFrm, FrmTPMode, BkupMode, PrgExit };

    // The panel font of FontDialog1.
    struct Font
    {
        QString name;
        int size = 11;     // points
        int style = 0;     // 1 bold, 2 italic, 4 underline, 8 strike-out
        quint32 color = 0; // red in the lowest byte
    };

    virtual ~DropPanelHost() = default;

    // Whether drop area 1..5, 7, 8 or 9 is switched on: FldChkBx1..5 for the
    // footer slots, FldChkBx8 for area 7, FldChkBx7 for area 8, FldChkBx9 for area 9.
    virtual bool isAreaEnabled(int area) const = 0;

    // Footer slot 1..5: the text of QorCmbBxN (an entry or a date picked on the
    // calendar), the caption of its side button BitBtnN and whether that button
    // is enabled (disabled while the slot holds a removal entry).
    virtual QString slotText(int slot) const = 0;
    virtual QString slotSideCaption(int slot) const = 0;
    virtual bool slotSideEnabled(int slot) const = 0;

    virtual QString dlmtStrL() const = 0;
    virtual QString dlmtStrR() const = 0;
    virtual bool LRMode() const = 0;          // captions aligned by side
    virtual bool FtRMode() const = 0;         // text footer on the right
    virtual QString ftCmbBx1Text() const = 0; // character count of the text-footer removal
    virtual QString ftCmbBx2Text() const = 0; // text footer to add
    virtual bool isChecked(Box box) const = 0;
    virtual int footerListCount() const = 0; // entries of ListBox1

    virtual Font panelFont() const = 0;
    // Item 0..3 of JvFullColorGroup1, as the colour group stores it.
    virtual quint32 panelColor(int index) const = 0;

    virtual QString actionCaption(Action action) const = 0;
    virtual bool isActionChecked(Action action) const = 0;
    virtual bool isActionEnabled(Action action) const = 0;
    virtual void runAction(Action action) = 0;

    // The shared checks of the main window.
    virtual bool ChkExtRootReg(const QString &Ext) const = 0;
    virtual bool ReMoveCheck(int slot) const = 0; // on the text of QorCmbBxN

    // The operations: the renaming engine's, run with the main window's
    // settings, and the property window's. Each reports its own failures.
    virtual void FileNameTrns1(int slot, const QString &path) = 0;
    virtual bool FileNameTrns1R(int slot, const QString &path, bool TilFlg) = 0;
    virtual void FileNameTrns2(const QString &path) = 0;
    virtual void FileNameTrns3(const QString &FTCmbStr, const QString &path) = 0;
    virtual void FilePropertyCheck(const QString &path) = 0;
    // Closes the property window when one is open.
    virtual void ClosePropertyWindow() = 0;
};
