#include "main/MainPanelHost.h"

#include "ui_QorvFMain.h"

#include "main/QorvFMain.h"
#include "engine/NameSplit.h"
#include "engine/RenameEngine.h"
#include "properties/FilePropertyCheck.h"

DropPanelHost::Font MainPanelHost::fontOf(const QFont &font, quint32 color)
{
    const int style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0)
        | (font.strikeOut() ? 8 : 0);
    return {font.family(), font.pointSize(), style, color};
}

bool MainPanelHost::isAreaEnabled(int area) const
{
    const Ui::TFrmQorvMain *ui = m_window.ui;
    switch (area) {
    case 1:
        return ui->FldChkBx1->isChecked();
    case 2:
        return ui->FldChkBx2->isChecked();
    case 3:
        return ui->FldChkBx3->isChecked();
    case 4:
        return ui->FldChkBx4->isChecked();
    case 5:
        return ui->FldChkBx5->isChecked();
    case 7:
        return ui->FldChkBx8->isChecked(); // property display
    case 8:
        return ui->FldChkBx7->isChecked(); // text-footer removal
    case 9:
        return ui->FldChkBx9->isChecked();
    default:
        return false;
    }
}

QString MainPanelHost::slotText(int slot) const
{
    return m_window.slotCombo(slot)->currentText();
}

QString MainPanelHost::slotSideCaption(int slot) const
{
    return m_window.slotSideCaption(slot);
}

bool MainPanelHost::slotSideEnabled(int slot) const
{
    return m_window.sideButton(slot)->isEnabled();
}

QString MainPanelHost::dlmtStrL() const
{
    return m_window.dlmtStrL();
}

QString MainPanelHost::dlmtStrR() const
{
    return m_window.dlmtStrR();
}

bool MainPanelHost::LRMode() const
{
    return m_window.lrMode();
}

bool MainPanelHost::FtRMode() const
{
    return m_window.ftRMode();
}

QString MainPanelHost::ftCmbBx1Text() const
{
    return m_window.ui->FtCmbBx1->currentText();
}

QString MainPanelHost::ftCmbBx2Text() const
{
    return m_window.ui->FtCmbBx2->currentText();
}

bool MainPanelHost::isChecked(Box box) const
{
    const Ui::TFrmQorvMain *ui = m_window.ui;
    switch (box) {
    case JvCheckBox1:
        return ui->JvCheckBox1->isChecked();
    case JvCheckBox5:
        return ui->JvCheckBox5->isChecked();
    case JvCheckBox6:
        return ui->JvCheckBox6->isChecked();
    case JvCheckBox7:
        return ui->JvCheckBox7->isChecked();
    case JvCheckBox11:
        return ui->JvCheckBox11->isChecked();
    case JvCheckBox12:
        return ui->JvCheckBox12->isChecked();
    }
    return false;
}

int MainPanelHost::footerListCount() const
{
    return m_window.ui->ListBox1->count();
}

DropPanelHost::Font MainPanelHost::panelFont() const
{
    return fontOf(m_window.panelFont(), m_window.panelFontColor());
}

quint32 MainPanelHost::panelColor(int index) const
{
    return m_window.ui->JvFullColorGroup1->color(index);
}

QAction *MainPanelHost::action(Action action) const
{
    const Ui::TFrmQorvMain *ui = m_window.ui;
    switch (action) {
    case StayONTop:
        return ui->StayONTop;
    case FrmSizeable:
        return ui->FrmSizeable;
    case FDropWShow:
        return ui->FDropWShow;
    case NormalFrm:
        return ui->NormalFrm;
    case FrmTPMode:
        return ui->FrmTPMode;
    case BkupMode:
        return ui->BkupMode;
    case PrgExit:
        return ui->PrgExit;
    }
    return nullptr;
}

QString MainPanelHost::actionCaption(Action which) const
{
    return action(which)->text();
}

bool MainPanelHost::isActionChecked(Action which) const
{
    return action(which)->isChecked();
}

bool MainPanelHost::isActionEnabled(Action which) const
{
    return action(which)->isEnabled();
}

void MainPanelHost::runAction(Action which)
{
    action(which)->trigger();
}

bool MainPanelHost::ChkExtRootReg(const QString &Ext) const
{
    return ::ChkExtRootReg(m_window.extensionRegistry(), Ext);
}

bool MainPanelHost::ReMoveCheck(int slot) const
{
    return ::ReMoveCheck(slotText(slot));
}

void MainPanelHost::FileNameTrns1(int slot, const QString &path)
{
    m_window.engine().FileNameTrns1(slot, path);
}

bool MainPanelHost::FileNameTrns1R(int slot, const QString &path, bool TilFlg)
{
    return m_window.engine().FileNameTrns1R(slot, path, TilFlg);
}

void MainPanelHost::FileNameTrns2(const QString &path)
{
    m_window.engine().FileNameTrns2(path);
}

void MainPanelHost::FileNameTrns3(const QString &FTCmbStr, const QString &path)
{
    m_window.engine().FileNameTrns3(FTCmbStr, path);
}

void MainPanelHost::FilePropertyCheck(const QString &path)
{
    ::FilePropertyCheck(path);
}

void MainPanelHost::ClosePropertyWindow()
{
    ::ClosePropertyWindow();
}
