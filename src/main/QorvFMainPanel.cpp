// The settings window's control of the drop panel: opening and closing it,
// its window style, transparency, colours and font, and its place when the
// displays change.
#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "droppanel/FPnl.h"
#include "droppanel/core/PanelPlacement.h"
#include "main/MainPanelHost.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Copies the first four squares' colours in order.
std::array<quint32, 4> groupColors(const FullColorGroup *group)
{
    return {group->color(0), group->color(1), group->color(2), group->color(3)};
}

} // namespace

DropPanelHost &TFrmQorvMain::panelHost() const
{
    // m_panelHost must be set before this is called.
    return *m_panelHost;
}

// The third page's panel controls and the display watch; the actions are
// bound with the others.
void TFrmQorvMain::bindPanelControls()
{
    // Wraps each handler in guarded.
    const auto onClick = [this](QPushButton *button, void (TFrmQorvMain::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    onClick(ui->Button4, &TFrmQorvMain::Button4Click);
    onClick(ui->Button1, &TFrmQorvMain::Button1Click);
    onClick(ui->Button2, &TFrmQorvMain::Button2Click);
    onClick(ui->Button46, &TFrmQorvMain::Button46Click);
    onClick(ui->Button47, &TFrmQorvMain::Button47Click);
    onClick(ui->Button48, &TFrmQorvMain::Button48Click);

    connect(ui->TrackBar1, &QSlider::valueChanged, this,
            [this] { guarded([this] { TrackBar1Change(); }); });
    connect(ui->JvFullColorGroup1, &FullColorGroup::changed, this,
            [this] { guarded([this] { JvFullColorGroup1Change(); }); });
    // Toggling any area box closes an open panel through FldChkBxClick.
    for (QCheckBox *box : {ui->FldChkBx1, ui->FldChkBx2, ui->FldChkBx3, ui->FldChkBx4,
                           ui->FldChkBx5, ui->FldChkBx7, ui->FldChkBx8, ui->FldChkBx9})
        connect(box, &QCheckBox::toggled, this, [this] { guarded([this] { FldChkBxClick(); }); });
    watchDisplayChanges();
}

void TFrmQorvMain::watchDisplayChanges()
{
    const auto changed = [this] { guarded([this] { JvComputerInfoEx1DisplayChange(); }); };
    // Only geometry changes of screens that have been watched reach the handler, so new screens
    // are watched as they are added.
    const auto watch = [this, changed](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, changed);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    // A new screen is watched and also triggers a placement check at once.
    connect(qApp, &QGuiApplication::screenAdded, this, [watch, changed](QScreen *screen) {
        watch(screen);
        changed();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, changed);
}

bool TFrmQorvMain::FDropWShowExecute()
{
    // Returns false without a toggle while the action is disabled.
    if (!ui->FDropWShow->isEnabled())
        return false;
    togglePanel(PanelOrigin::Stored);
    return true;
}

void TFrmQorvMain::Button4Click()
{
    // Opens at (100, 100), or closes an open panel.
    togglePanel(PanelOrigin::Fixed);
}

// An open panel closes; otherwise a new one opens where it was stored (kept on
// the screen at its creation) or at the fixed origin.
void TFrmQorvMain::togglePanel(PanelOrigin origin)
{
    if (FPnlFrm) {
        // The sizeable and transparency actions apply only to an open panel, so they are disabled
        // while none is open.
        ui->FrmSizeable->setEnabled(false);
        ui->FrmTPMode->setEnabled(false);
        closePanel();
        return;
    }
    FPnlFrm = new TFPnlFrm(*m_panelHost, m_drops, m_notifier);
    // Queued, so keepReachable runs only after the deletion has finished.
    connect(FPnlFrm, &QObject::destroyed, this, &TFrmQorvMain::keepReachable, Qt::QueuedConnection);
    // The constructed position is taken before applyMargins runs.
    const QPoint created = FPnlFrm->pos();
    if (origin == PanelOrigin::Stored)
        FPnlFrm->applyMargins();
    FPnlFrm->setSizeable(ui->FrmSizeable->isChecked());
    ui->FrmSizeable->setEnabled(true);
    ui->FrmTPMode->setEnabled(true);
    FPnlFrm->show();
    // The showing closes a panel that has no area to show.
    if (!FPnlFrm)
        return;
    // A stored origin returns the panel to its constructed position; a fixed one uses (100, 100).
    FPnlFrm->placeAt(origin == PanelOrigin::Stored ? created : QPoint(100, 100));
    ui->FDropWShow->setChecked(true);
    FPnlFrm->setStayOnTop(ui->StayONTop->isChecked());
}

// The panel's close writes its placement and frees it; FPnlFrm is null afterwards.
void TFrmQorvMain::closePanel()
{
    if (FPnlFrm)
        FPnlFrm->close();
    // The show action is unchecked even when no panel was open.
    ui->FDropWShow->setChecked(false);
}

void TFrmQorvMain::applyPanelWindowStyle()
{
    if (!FPnlFrm)
        return;
    FPnlFrm->setStayOnTop(ui->StayONTop->isChecked());
    FPnlFrm->setSizeable(ui->FrmSizeable->isChecked());
}

void TFrmQorvMain::StayONTopExecute()
{
    // The new state is the opposite of the current check. It applies to the panel and to this
    // window. SaveActionFlag(1) writes FormStyle at once.
    const bool onTop = !ui->StayONTop->isChecked();
    if (FPnlFrm)
        FPnlFrm->setStayOnTop(onTop);
    setStayOnTop(onTop);
    ui->StayONTop->setChecked(onTop);
    SaveActionFlag(1);
}

void TFrmQorvMain::FrmSizeableExecute()
{
    // SaveActionFlag(2) writes FormSizeable.
    const bool sizeable = !ui->FrmSizeable->isChecked();
    if (FPnlFrm)
        FPnlFrm->setSizeable(sizeable);
    ui->FrmSizeable->setChecked(sizeable);
    SaveActionFlag(2);
}

void TFrmQorvMain::FrmTPModeExecute()
{
    const bool transparent = !ui->FrmTPMode->isChecked();
    if (FPnlFrm) {
        // The order is margins, alpha blending, mode, then area heights. SaveActionFlag(3) writes
        // FormTPMode.
        FPnlFrm->applyMargins();
        // Ending the mode leaves the panel opaque until it is built again.
        FPnlFrm->setAlphaBlending(transparent);
        FPnlFrm->setTransparentMode(transparent);
        FPnlFrm->shareAreaHeights();
    }
    ui->FrmTPMode->setChecked(transparent);
    SaveActionFlag(3);
}

void TFrmQorvMain::BkupModeExecute()
{
    const bool backup = !ui->BkupMode->isChecked();
    // Both option boxes take the new backup state. The settings count as changed only if one of
    // them differs. SaveActionFlag(4) writes BkupMode_Flg.
    for (QCheckBox *box : {ui->JvCheckBox1, ui->JvCheckBox3}) {
        if (box->isChecked() != backup) {
            box->setChecked(backup);
            ModeChgFlg = true;
        }
    }
    ui->BkupMode->setChecked(backup);
    if (FPnlFrm)
        FPnlFrm->updateTitle();
    SaveActionFlag(4);
}

void TFrmQorvMain::TrackBar1Change()
{
    // With no panel open, a slider move is not applied and does not mark the settings as changed.
    if (!FPnlFrm)
        return;
    FPnlFrm->setTransparencyLevel(ui->TrackBar1->value());
    FPnlFrm->update();
    ModeChgFlg = true;
}

void TFrmQorvMain::SetDropFrmPanelColorExecute()
{
    // Sends the four colours to an open panel.
    if (FPnlFrm)
        FPnlFrm->setPanelColors(groupColors(ui->JvFullColorGroup1));
}

// The colour group and its hidden list show the colour list.
void TFrmQorvMain::showPanelColors()
{
    const QList<quint32> &colors = m_panelColors.colors();
    // Sets each square from the colour list, then refills ListBox2 and restores its selected row.
    for (int i = 0; i < colors.size(); ++i)
        ui->JvFullColorGroup1->setColor(i, colors[i]);
    ui->ListBox2->clear();
    ui->ListBox2->addItems(m_panelColors.entries());
    ui->ListBox2->setCurrentRow(m_panelColors.selectedRow());
}

void TFrmQorvMain::JvFullColorGroup1Change()
{
    // selectedIndex is -1 when no square is selected. buttonsFor(-1) decides the buttons for that
    // case as well.
    const int square = ui->JvFullColorGroup1->selectedIndex();
    if (square >= 0) {
        m_panelColors.select(square);
        ui->ListBox2->setCurrentRow(m_panelColors.selectedRow());
    }
    const PanelColorList::Buttons buttons = PanelColorList::buttonsFor(square);
    ui->Button2->setEnabled(buttons.change);
    ui->Button46->setEnabled(buttons.left);
    ui->Button47->setEnabled(buttons.right);
    // Triggering the action passes the colours to an open panel.
    ui->SetDropFrmPanelColor->trigger();
    ModeChgFlg = true;
}

void TFrmQorvMain::Button2Click()
{
    const int square = ui->JvFullColorGroup1->selectedIndex();
    // An index outside the group's squares does nothing.
    if (square < 0 || square >= ui->JvFullColorGroup1->count())
        return;
    const std::optional<quint32> chosen =
        m_panelDialogs->chooseColor(ui->JvFullColorGroup1->color(square));
    // Cancelling the chooser changes nothing.
    if (!chosen)
        return;
    m_panelColors.setColor(square, *chosen);
    showPanelColors();
    ui->SetDropFrmPanelColor->trigger();
}

void TFrmQorvMain::Button46Click()
{
    m_panelColors.move(PanelColorList::Direction::Left);
    showPanelColors();
    ui->SetDropFrmPanelColor->trigger();
}

void TFrmQorvMain::Button47Click()
{
    m_panelColors.move(PanelColorList::Direction::Right);
    showPanelColors();
    ui->SetDropFrmPanelColor->trigger();
}

void TFrmQorvMain::Button48Click()
{
    m_panelColors.resetToDefaults();
    // The group's count is set back to the number of defaults before they are shown.
    ui->JvFullColorGroup1->setCount(int(PanelColorList::Defaults.size()));
    showPanelColors();
    ui->SetDropFrmPanelColor->trigger();
    ui->Button2->setEnabled(false);
    ui->Button46->setEnabled(false);
    ui->Button47->setEnabled(false);
}

void TFrmQorvMain::Button1Click()
{
    // While the dialog is open, its callback previews the font on the panel with applyFont(...,
    // false). Only an accepted choice is stored and applied with true.
    const std::optional<PanelFontChoice> choice = m_panelDialogs->chooseFont(
        {FontDialog1Font, ColorBox1Color}, [this](const PanelFontChoice &current) {
            guarded([this, &current] { FontDialog1Apply(current); });
        });
    if (!choice)
        return;
    const DropPanelHost::Font font = MainPanelHost::fontOf(choice->font, choice->color);
    // Keeps the low byte of the style, which settings write as Font_Atribute.
    FontAT = quint8(font.style);
    FontDialog1Font = choice->font;
    ColorBox1Color = choice->color;
    ui->Edit2->setText(font.name);
    ui->Edit3->setText(QString::number(font.size));
    if (FPnlFrm)
        FPnlFrm->applyFont(font, true);
    ModeChgFlg = true;
}

void TFrmQorvMain::FontDialog1Apply(const PanelFontChoice &choice)
{
    if (FPnlFrm)
        FPnlFrm->applyFont(MainPanelHost::fontOf(choice.font, choice.color), false);
}

void TFrmQorvMain::FldChkBxClick()
{
    // The area set takes effect when the panel is reopened. With no panel open, nothing is marked
    // as changed.
    if (!FPnlFrm)
        return;
    closePanel();
    ModeChgFlg = true;
}

void TFrmQorvMain::JvComputerInfoEx1DisplayChange()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!FPnlFrm || !primary)
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->geometry();
    // The new position is computed from the panel's frame, its FD_left, the virtual desktop and
    // every screen's geometry.
    FPnlFrm->move(afterDisplayChange(FPnlFrm->geometry(), FPnlFrm->FD_left(),
                                     primary->virtualGeometry(), screens));
}
