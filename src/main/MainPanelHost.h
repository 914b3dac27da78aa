#pragma once

#include "droppanel/core/DropPanelHost.h"

class QAction;
class QFont;
class TFrmQorvMain;

// The drop panel's view of the settings window: its controls read at the
// moment of asking, its actions, checks and renaming operations.
class MainPanelHost : public DropPanelHost
{
public:
    explicit MainPanelHost(TFrmQorvMain &window)
        : m_window(window)
    {}

    // The panel font of a font and its colour; style bits 1 bold, 2 italic,
    // 4 underline, 8 strike-out.
    static Font fontOf(const QFont &font, quint32 color);

    bool isAreaEnabled(int area) const override;
    QString slotText(int slot) const override;
    QString slotSideCaption(int slot) const override;
    bool slotSideEnabled(int slot) const override;
    QString dlmtStrL() const override;
    QString dlmtStrR() const override;
    bool LRMode() const override;
    bool FtRMode() const override;
    QString ftCmbBx1Text() const override;
    QString ftCmbBx2Text() const override;
    bool isChecked(Box box) const override;
    int footerListCount() const override;
    Font panelFont() const override;
    quint32 panelColor(int index) const override;

    QString actionCaption(Action action) const override;
    bool isActionChecked(Action action) const override;
    bool isActionEnabled(Action action) const override;
    void runAction(Action action) override;

    bool ChkExtRootReg(const QString &Ext) const override;
    bool ReMoveCheck(int slot) const override;

    void FileNameTrns1(int slot, const QString &path) override;
    bool FileNameTrns1R(int slot, const QString &path, bool TilFlg) override;
    void FileNameTrns2(const QString &path) override;
    void FileNameTrns3(const QString &FTCmbStr, const QString &path) override;
    void FilePropertyCheck(const QString &path) override;
    void ClosePropertyWindow() override;

private:
    QAction *action(Action action) const;

    TFrmQorvMain &m_window;
};
