#pragma once

#include "droppanel/core/DropPanelHost.h"
#include "engine/NameSplit.h"
#include "engine/RenameEngine.h"
#include "platform/ExtensionRegistry.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>
#include <stdexcept>

// The main window as plain fields. Operations are logged one line each
// ("FileNameTrns1 2 /d/a.txt", "ClosePropertyWindow" ...) and, when an engine
// is given, the renaming operations also run on it.
class FakeDropPanelHost : public DropPanelHost
{
public:
    bool isAreaEnabled(int area) const override { return enabledAreas.contains(area); }
    QString slotText(int slot) const override { return slotTexts.value(slot); }
    QString slotSideCaption(int slot) const override
    {
        return slotSides.value(slot, QStringLiteral("R"));
    }
    bool slotSideEnabled(int slot) const override { return !ReMoveCheck(slot); }
    QString dlmtStrL() const override { return separatorL; }
    QString dlmtStrR() const override { return separatorR; }
    bool LRMode() const override { return alignBySide; }
    bool FtRMode() const override { return textFooterRight; }
    QString ftCmbBx1Text() const override { return removalCount; }
    QString ftCmbBx2Text() const override { return textToAdd; }
    bool isChecked(Box box) const override { return checked.contains(box); }
    int footerListCount() const override { return footerEntries; }
    Font panelFont() const override { return font; }
    quint32 panelColor(int index) const override { return colors.value(index); }

    QString actionCaption(Action action) const override
    {
        return QStringLiteral("action %1").arg(int(action));
    }
    bool isActionChecked(Action action) const override { return checkedActions.contains(action); }
    bool isActionEnabled(Action action) const override { return !disabledActions.contains(action); }
    void runAction(Action action) override { actionsRun << action; }

    bool ChkExtRootReg(const QString &Ext) const override { return ::ChkExtRootReg(registry, Ext); }
    bool ReMoveCheck(int slot) const override { return ::ReMoveCheck(slotText(slot)); }

    void FileNameTrns1(int slot, const QString &path) override
    {
        operation(QStringLiteral("FileNameTrns1 %1 %2").arg(slot).arg(path), path);
        if (engine)
            engine->FileNameTrns1(slot, path);
    }
    bool FileNameTrns1R(int slot, const QString &path, bool TilFlg) override
    {
        operation(QStringLiteral("FileNameTrns1R %1 %2%3")
                      .arg(slot)
                      .arg(path, TilFlg ? QStringLiteral(" ~") : QString()),
                  path);
        if (engine)
            return engine->FileNameTrns1R(slot, path, TilFlg);
        return removingSlots.contains(slot);
    }
    void FileNameTrns2(const QString &path) override
    {
        operation(QStringLiteral("FileNameTrns2 ") + path, path);
        if (engine)
            engine->FileNameTrns2(path);
    }
    void FileNameTrns3(const QString &FTCmbStr, const QString &path) override
    {
        operation(QStringLiteral("FileNameTrns3 %1 %2").arg(FTCmbStr, path), path);
        if (engine)
            engine->FileNameTrns3(FTCmbStr, path);
    }
    void FilePropertyCheck(const QString &path) override
    {
        operation(QStringLiteral("FilePropertyCheck ") + path, path);
        propertyWindowOpen = true;
    }
    void ClosePropertyWindow() override
    {
        calls << QStringLiteral("ClosePropertyWindow");
        propertyWindowOpen = false;
    }

    QSet<int> enabledAreas;
    QMap<int, QString> slotTexts;
    QMap<int, QString> slotSides;
    QString separatorL = QStringLiteral("@");
    QString separatorR = QStringLiteral("@");
    bool alignBySide = false;
    bool textFooterRight = true;
    QString removalCount = QStringLiteral("4");
    QString textToAdd = QStringLiteral("_bak");
    QSet<Box> checked;
    int footerEntries = 3;
    Font font{QStringLiteral("Meiryo UI"), 11, 0, 0};
    QMap<int, quint32> colors{{0, 0x04F5DCEA}, {1, 0x04D8F0C4}, {2, 0x04E4E4D6}, {3, 0x04F6F0FA}};
    QSet<Action> checkedActions{StayONTop};
    QSet<Action> disabledActions;
    QList<Action> actionsRun;
    FixedExtensionRegistry registry{{QStringLiteral(".txt"), QStringLiteral(".jpg")}};

    RenameEngine *engine = nullptr;
    QSet<int> removingSlots; // without an engine, FileNameTrns1R removes a footer for these slots
    QSet<QString> failingPaths;                               // operations on these paths throw
    std::function<void(const QString &path)> duringOperation; // events pumped inside an operation
    bool propertyWindowOpen = false;
    QStringList calls;

private:
    void operation(const QString &call, const QString &path)
    {
        calls << call;
        if (duringOperation)
            duringOperation(path);
        if (failingPaths.contains(path))
            throw std::runtime_error("operation failed");
    }
};
