#pragma once

#include "engine/EngineHost.h"

#include <QMap>
#include <QStringList>

// The settings window's state as plain fields.
class FakeEngineHost : public EngineHost
{
public:
    QString slotEntry(int slot) const override { return slotEntries.value(slot); }
    QString slotSideCaption(int slot) const override
    {
        return slotSides.value(slot, QStringLiteral("R"));
    }
    QString dlmtStrL() const override { return separatorL; }
    QString dlmtStrR() const override { return separatorR; }
    bool isChecked(Box box) const override { return checked.value(box, false); }
    bool ftRMode() const override { return textFooterRight; }
    int langNum() const override { return lang; }
    int sMag() const override { return magnification; }
    QString ftCmbBx1Text() const override { return removalCount; }
    int radioGroup1Index() const override { return removalClass; }
    QString spFtCmbBx1Text() const override { return customText; }
    QStringList listBox1Items() const override { return footerList; }
    void filePropertyCheck(const QString &path) override { propertyChecks << path; }

    QMap<int, QString> slotEntries;
    QMap<int, QString> slotSides;
    QString separatorL = QStringLiteral("@");
    QString separatorR = QStringLiteral("@");
    QMap<Box, bool> checked;
    bool textFooterRight = true;
    int lang = 0;
    int magnification = 1;
    QString removalCount = QStringLiteral("4");
    int removalClass = 0;
    QString customText;
    QStringList footerList;
    QStringList propertyChecks;
};
