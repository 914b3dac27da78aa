#pragma once

#include <QString>
#include <QStringList>

// The settings window's state that the renaming operations read afresh at each
// call, and the hand-over of a file to the property window. The main window
// implements it; tests use a plain fake.
class EngineHost
{
public:
    // The check boxes the operations consult, by their control names.
    enum Box {
        JvCheckBox1, // backup mode, date page
        JvCheckBox2, // overwrite, date page
        JvCheckBox3, // backup mode, text page
        JvCheckBox4, // overwrite, text page
        JvCheckBox5, // property check after a date-footer removal
        JvCheckBox6, // property check after a text-footer removal
        JvCheckBox7, // text footer on the left
        JvCheckBox8, // same-form update
        FldChkBx9,   // text-footer removal looks for a sequence suffix on the right
    };

    virtual ~EngineHost() = default;

    // Footer slot 1..5: the entry of QorCmbBxN at its item index (empty when
    // none is selected) and the caption of its side button BitBtnN ("L"/"R").
    virtual QString slotEntry(int slot) const = 0;
    virtual QString slotSideCaption(int slot) const = 0;
    virtual QString dlmtStrL() const = 0;
    virtual QString dlmtStrR() const = 0;
    virtual bool isChecked(Box box) const = 0;
    virtual bool ftRMode() const = 0; // text footer on the right
    virtual int langNum() const = 0;
    virtual int sMag() const = 0; // copy-limit multiplier

    // Text-footer removal: the selected count item of FtCmbBx1 ("1".."12"),
    // the class chosen in RadioGroup1 (3 = custom text), the custom text of
    // SpFtCmbBx1 and the footer list of ListBox1.
    virtual QString ftCmbBx1Text() const = 0;
    virtual int radioGroup1Index() const = 0;
    virtual QString spFtCmbBx1Text() const = 0;
    virtual QStringList listBox1Items() const = 0;

    // FilePropertyCheck: show the property window and report the file.
    virtual void filePropertyCheck(const QString &path) = 0;
};
