#include "main/QorvFMain.h"

#include "ui_QorvFMain.h"

#include "droppanel/FPnl.h"
#include "droppanel/core/DropDispatcher.h"
#include "main/ActionBinding.h"
#include "main/MainAboutHost.h"
#include "main/MainPanelHost.h"
#include "main/RadioGroup.h"
#include "main/StartRules.h"
#include "main/TypedFields.h"
#include "engine/NameSplit.h"
#include "engine/RenameEngine.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"
#include "settings/SharedState.h"
#include "platform/Notifier.h"
#include "platform/RunTime.h"
#include "platform/SingleInstance.h"
#include "platform/WindowPlacement.h"
#include "platform/gui/ButtonCaptions.h"
#include "platform/gui/FrameReports.h"
#include "platform/gui/PngIcon.h"
#include "platform/gui/VisualStyle.h"
#include "properties/FilePropertyCheck.h"

#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QWindow>

TFrmQorvMain *FrmQorvMain = nullptr;

// The icons and style sheets live in a static library: nothing would pull
// them into the program without this call.
static void initResources()
{
    Q_INIT_RESOURCE(vantiro);
}

namespace {

// How long after its fit a showing still follows the window manager's reports.
constexpr int FrameSettlingMs = 500;

QPushButton *dateButton(const Ui::TFrmQorvMain *ui, int slot)
{
    QPushButton *const buttons[] = {ui->BitBtn6, ui->BitBtn7, ui->BitBtn8, ui->BitBtn9,
                                    ui->BitBtn10};
    return buttons[slot - 1];
}

QCheckBox *slotBox(const Ui::TFrmQorvMain *ui, int slot)
{
    QCheckBox *const boxes[] = {ui->FldChkBx1, ui->FldChkBx2, ui->FldChkBx3, ui->FldChkBx4,
                                ui->FldChkBx5};
    return boxes[slot - 1];
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

TFrmQorvMain::TFrmQorvMain(const Setup &setup, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::TFrmQorvMain)
    , m_notifier(*setup.notifier)
    , m_executablePath(setup.executablePath)
    , m_languageStorePath(setup.languageStorePath)
    , m_clock(*setup.clock)
    , m_registry(*setup.registry)
    , m_fileSystem(*setup.fileSystem)
{
    FrmQorvMain = this;
    initResources();
    applyStoredStyleFirst();
    ui->setupUi(this);
    setWindowIcon(pngIcon(QStringLiteral(":/icons/vantiro.png")));
    ui->FDropWShow->setIcon(pngIcon(QStringLiteral(":/icons/panel.png")));
    ui->NormalFrm->setIcon(pngIcon(QStringLiteral(":/icons/settings.png")));
    const QIcon exitIcon = pngIcon(QStringLiteral(":/icons/exit.png"));
    ui->PrgExit->setIcon(exitIcon);
    ui->ToolButton1->setIcon(exitIcon);
    m_designedMinimumHeight = minimumHeight();
    m_frameReports = new FrameReports(this);
    connect(m_frameReports, &FrameReports::frameReported, this, &TFrmQorvMain::fitAsFramed);
    m_engine = std::make_unique<RenameEngine>(*this, m_fileSystem, m_registry, m_clock, m_notifier,
                                              m_pump);
    m_panelHost = std::make_unique<MainPanelHost>(*this);
    m_drops =
        std::make_shared<DropDispatcher>(*m_panelHost, m_fileSystem, m_notifier, m_pump, m_clock);
    m_aboutHost = std::make_unique<MainAboutHost>(*this);
    m_radioGroups[0] = new RadioGroup(ui->RadioGroup1);
    m_radioGroups[1] = new RadioGroup(ui->RadioGroup2);
    m_radioGroups[2] = new RadioGroup(ui->RadioGroup3);
    for (int i = 0; i < 2; ++i) {
        m_statusPanels[i] = new QLabel(this);
        ui->StatusBar1->addWidget(m_statusPanels[i], i);
    }
    for (QWidget *container :
         {static_cast<QWidget *>(ui->Panel5), static_cast<QWidget *>(ui->Panel2), ui->TabSheet3}) {
        for (QWidget *child : container->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    FontDialog1Font = QFont(QStringLiteral("Meiryo UI"), 11);

    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setToolTip(tr("ファイル名/ヴェルモラ"));
    // Shown also without a notification area: Qt docks the icon into one
    // that appears or restarts later.
    m_trayIcon->show();

    bindActions();
    bindFooterListControls();
    bindTextFooterControls();
    TypedFields::refuseDrops(this);
    FormCreate();
    scrollPages();
}

TFrmQorvMain::~TFrmQorvMain()
{
    // An open panel reads this window to the last: its destruction writes
    // what a hide writes.
    delete FPnlFrm;
    if (FrmQorvMain == this)
        FrmQorvMain = nullptr;
    delete ui;
}

QComboBox *TFrmQorvMain::slotCombo(int slot) const
{
    QComboBox *const combos[] = {ui->QorCmbBx1, ui->QorCmbBx2, ui->QorCmbBx3, ui->QorCmbBx4,
                                 ui->QorCmbBx5};
    return combos[slot - 1];
}

QPushButton *TFrmQorvMain::sideButton(int slot) const
{
    QPushButton *const buttons[] = {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4,
                                    ui->BitBtn5};
    return buttons[slot - 1];
}

RadioGroup &TFrmQorvMain::radioGroup(int n) const
{
    return *m_radioGroups[n - 1];
}

QLabel *TFrmQorvMain::statusPanel(int index) const
{
    return m_statusPanels[index];
}

void TFrmQorvMain::setSettingsPaths(const QString &myAppDataPath, const QString &iniFilePath)
{
    MyAppDataPath = myAppDataPath;
    IniFilePath = iniFilePath;
    publishSharedState();
}

void TFrmQorvMain::setCommonConfigFlg(bool flag)
{
    common_ConfigFlg = flag;
    publishSharedState();
}

void TFrmQorvMain::publishSharedState() const
{
    SharedState &state = sharedState();
    state.IniFilePath = IniFilePath;
    state.MyAppDataPath = MyAppDataPath;
    state.AppPath = AppPath;
    state.LangNum = LangNum;
    state.StyleNum = StyleNum;
    state.common_ConfigFlg = common_ConfigFlg;
}

void TFrmQorvMain::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const ProfileWriteError &e) {
        m_notifier.error(e.text(LangNum));
    } catch (const std::exception &e) {
        m_notifier.error(QString::fromLocal8Bit(e.what()));
    }
}

void TFrmQorvMain::bindActions()
{
    const auto bind = [this](QAction *action, void (TFrmQorvMain::*handler)()) {
        bindAction(action, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bindAction(ui->FDropWShow, [this] { guarded([this] { FDropWShowExecute(); }); });
    bind(ui->NormalFrm, &TFrmQorvMain::NormalFrmExecute);
    bind(ui->StayONTop, &TFrmQorvMain::StayONTopExecute);
    bind(ui->FrmSizeable, &TFrmQorvMain::FrmSizeableExecute);
    bind(ui->FrmTPMode, &TFrmQorvMain::FrmTPModeExecute);
    bind(ui->BkupMode, &TFrmQorvMain::BkupModeExecute);
    bind(ui->SetDropFrmPanelColor, &TFrmQorvMain::SetDropFrmPanelColorExecute);
    const auto closeWindow = [this] { close(); };
    bindAction(ui->PrgExit, closeWindow);
    bindAction(ui->ToolButton1, closeWindow);

    mirrorAction(ui->MenuFDropWShow, ui->FDropWShow);
    mirrorAction(ui->MenuNormalFrm, ui->NormalFrm);
    mirrorAction(ui->MenuStayONTop, ui->StayONTop);
    mirrorAction(ui->MenuFrmTPMode, ui->FrmTPMode);
    buildTrayMenu();
    bindRestartActions();
    bindPanelControls();
}

// The creation, in the order the settings and the controls depend on.
void TFrmQorvMain::FormCreate()
{
    LangChg = false;
    common_ConfigFlg = true;
    FirstTimeFlg = true;
    AppPath = SettingsLocation::appPath(m_executablePath);
    resolveSettingsFolder();
    ModeChgFlg = false;
    HelpFilePath = AppPath + QStringLiteral("VantiroHlp.chm");

    // Applies the style and the language between its steps.
    readSettings();
    publishSharedState();

    ui->Button6->setText(
        langText(LangNum, QStringLiteral("カレンダー オフ"), QStringLiteral("Calendar OFF")));
    DlmtStrL = StartRules::separator(radioGroup(2).itemIndex(), DlmtStrL);
    DlmtStrR = StartRules::separator(radioGroup(3).itemIndex(), DlmtStrR);
    const bool slotsOn[5] = {ui->FldChkBx1->isChecked(), ui->FldChkBx2->isChecked(),
                             ui->FldChkBx3->isChecked(), ui->FldChkBx4->isChecked(),
                             ui->FldChkBx5->isChecked()};
    EnabledAreaMask = StartRules::enabledAreaMask(slotsOn, ui->FldChkBx7->isChecked(),
                                                  ui->FldChkBx9->isChecked());
    setStayOnTop(ui->StayONTop->isChecked());
    applyFonts();
    ui->ToolBar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    applyScreenScaling();
    widenButtonsToTheirCaptions(this);
    noteWhetherSizeStored();
    fitIntoScreen(reportedFrame());
    m_statusPanels[0]->setFixedWidth(50);
    m_statusPanels[0]->clear();
    m_statusPanels[1]->clear();
    applyPanelFontStyle();

    switch (StartRules::choice(ui->CheckBox5->isChecked(), ui->CheckBox1->isChecked(),
                               EnabledAreaMask)) {
    case StartRules::Choice::OpenDropPanel:
        // A panel that fails to open leaves the creation going on.
        try {
            FDropWShowExecute();
            applyPanelWindowStyle();
        } catch (const std::exception &) {}
        break;
    case StartRules::Choice::ShowSettingsWindow:
        guarded([this] { NormalFrmExecute(); });
        break;
    case StartRules::Choice::Nothing:
        break;
    }

    setContainerHints(LangNum != 0);
    if (!m_filesNotRead.isEmpty())
        m_notifier.notice(m_filesNotRead.notice(LangNum));
    ModeChgFlg = false;
}

// The headings' colours for every style, then the style of StyleNum.
void TFrmQorvMain::applyStyle()
{
    const QColor navy(0, 0, 128);
    QLabel *const headings[] = {ui->Label9,  ui->Label11, ui->Label12, ui->Label1, ui->Label3,
                                ui->Label13, ui->Label17, ui->Label4,  ui->Label7, ui->Label2,
                                ui->Label6,  ui->Label14, ui->Label15};
    QFont bold = ui->Label16->font();
    bold.setBold(true);
    ui->Label16->setFont(bold);
    for (QLabel *heading : headings)
        setTextColor(heading, navy);
    ui->JvFullColorGroup1->setAutoFillBackground(true);
    QPalette groupPalette = ui->JvFullColorGroup1->palette();
    groupPalette.setColor(QPalette::Window, palette().color(QPalette::Button));
    ui->JvFullColorGroup1->setPalette(groupPalette);

    QAction *const themes[] = {ui->Theme0, ui->Theme1, ui->Theme2, ui->Theme3, ui->Theme4};
    if (StyleNum < 0 || StyleNum > 4)
        return;
    if (!VisualStyle::apply(StyleNum))
        m_notifier.error(
            QStringLiteral("Style '%1' cannot be set").arg(VisualStyle::name(StyleNum)));
    for (int i = 0; i < 5; ++i)
        themes[i]->setChecked(i == StyleNum);

    const QColor hotTrack = palette().color(QPalette::Link);
    const QColor activeCaption = palette().color(QPalette::Highlight);
    switch (StyleNum) {
    case 0:
        setTextColor(ui->Label16, QColor(0, 0, 255));
        setTextColor(ui->Label10, Qt::black);
        break;
    case 1:
        setTextColor(ui->Label16, hotTrack);
        setTextColor(ui->Label10, hotTrack);
        break;
    case 2:
        setTextColor(ui->Label16, activeCaption);
        setTextColor(ui->Label10, activeCaption);
        groupPalette.setColor(QPalette::Window, QColor(128, 128, 128));
        ui->JvFullColorGroup1->setPalette(groupPalette);
        break;
    case 3:
        setTextColor(ui->Label16, hotTrack);
        setTextColor(ui->Label10, hotTrack);
        break;
    case 4:
        setTextColor(ui->Label16, activeCaption);
        setTextColor(ui->Label10, hotTrack);
        break;
    }
}

void TFrmQorvMain::applyLanguage()
{
    // The calendar's month and day names follow the program's language; it
    // takes them from its panel, also when it is made later.
    ui->Panel3->setLocale(LangNum == 0 ? QLocale(QLocale::Japanese, QLocale::Japan)
                                       : QLocale(QLocale::English, QLocale::UnitedStates));
    if (LangNum == 0) {
        ui->Lang0->setChecked(true);
        ui->Lang1->setChecked(false);
        HelpFilePath = AppPath + QStringLiteral("VantiroHlp.chm");
    } else if (LangNum == 1) {
        ui->Lang0->setChecked(false);
        ui->Lang1->setChecked(true);
        HelpFilePath = AppPath + QStringLiteral("VantiroHlp_ENU.chm");
    }
}

// A slot with nothing to add is switched off; a removal slot has no side and
// no date of its own.
void TFrmQorvMain::applySlotRules()
{
    for (int slot = 1; slot <= 5; ++slot) {
        if (RunTime::trim(slotCombo(slot)->currentText()).isEmpty())
            slotBox(ui, slot)->setChecked(false);
    }
    for (int slot = 1; slot <= 5; ++slot) {
        const bool removal = ReMoveCheck(slotCombo(slot)->currentText());
        sideButton(slot)->setEnabled(!removal);
        dateButton(ui, slot)->setEnabled(!removal);
    }
}

void TFrmQorvMain::applyFonts()
{
    const QFont font(QStringLiteral("Meiryo UI"), 8);
    setFont(font);
    QFont menuFont = ui->ActionMainMenuBar1->font();
    menuFont.setFamily(font.family());
    ui->ActionMainMenuBar1->setFont(menuFont);
    ui->ToolBar2->setFont(font);
}

void TFrmQorvMain::applyScreenScaling()
{
    const StartRules::Scaling scaling = StartRules::scaling(logicalDpiX());
    ui->ToolBar2->setIconSize(QSize(scaling.toolBarImage, scaling.toolBarImage));
    ui->JvFullColorGroup1->setSquareSize(scaling.colorSquare);
}

// The pages scroll when the screen leaves the window less than their height.
void TFrmQorvMain::scrollPages()
{
    auto *pages = new QScrollArea(ui->centralwidget);
    pages->setObjectName(QStringLiteral("PagesScrollArea"));
    pages->setFrameShape(QFrame::NoFrame);
    pages->setWidgetResizable(true);
    delete ui->centralLayout->replaceWidget(ui->PageControl1, pages);
    pages->setWidget(ui->PageControl1);
}

// The window within the usable area of its screen (less taskbars and
// panels), its whole frame counted: on a small screen or at a large scale
// its minimum height gives way, and a position above or below the area, or
// (unless the left edge is left free) beside it, comes back into it. A
// window that fits is not touched. The window is resized once, to what
// fits: a size the screen cannot hold, set on a mapped window, has the
// window manager move its frame before the fit brings it back.
void TFrmQorvMain::fitIntoScreen(const QMargins &frame, const std::optional<QSize> &wanted)
{
    // The screen below the window's middle, also when its stored top or
    // height puts that middle above or below every screen.
    const QPoint middle = frameGeometry().center();
    const QScreen *target = screen();
    for (QScreen *candidate : QGuiApplication::screens()) {
        const QRect area = candidate->geometry();
        if (middle.x() >= area.left() && middle.x() <= area.right())
            target = candidate;
    }
    if (!target)
        return;
    const QPoint corner = m_frameReports->frameCorner();
    QRect window(corner, wanted.value_or(size()));
    if (!ui->JvCheckBox11->isChecked()) {
        const QRect desktop = target->availableVirtualGeometry();
        window.moveLeft(clampLeftToScreen(window.left(),
                                          frame.left() + window.width() + frame.right(),
                                          desktop.left(), desktop.width()));
    }
    const VerticalFit fit =
        fitVertically(window, m_designedMinimumHeight, frame, target->availableGeometry());
    setMinimumHeight(fit.minimumHeight);
    if (fit.window.size() != size())
        resize(fit.window.size());
    if (fit.window.topLeft() != corner)
        m_frameReports->moveFrameTo(fit.window.topLeft());
}

QMargins TFrmQorvMain::frameMarginsNow() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// The frame as the window manager reported it; one that reports none leaves
// what the platform knows.
QMargins TFrmQorvMain::reportedFrame() const
{
    return m_frameReports->frame().value_or(frameMarginsNow());
}

// Each showing takes its size and place before the window is mapped, with
// the frame the window manager has reported (asked for as the window is
// first shown), so nothing moves on the screen where that frame is known.
void TFrmQorvMain::fitBeforeMapping()
{
    m_frameReports->watch();
    m_fitPending = true;
    // A window mapped minimized is fitted as it comes back.
    if (isMinimized())
        return;
    const QMargins frame = reportedFrame();
    fitIntoScreen(frame, m_growToThePages ? sizeForThePages(frame) : std::nullopt);
}

// The window manager frames and places the window as it maps it: once it
// reports the frame of the exposed window, the showing is fitted again with
// every border of that frame. Under load its report of where it put the
// window can come after the exposure, while Qt still holds the place it
// asked for; what it reports a moment longer is fitted too. A place that
// fits is never moved, so these later fits touch only a window off the area.
void TFrmQorvMain::fitAsFramed()
{
    if ((!m_fitPending && m_fitSettling.hasExpired()) || !isVisible() || isMinimized())
        return;
    const std::optional<QMargins> reported = m_frameReports->frame();
    const QMargins frame = reported.value_or(frameMarginsNow());
    const std::optional<QSize> forThePages =
        m_growToThePages ? sizeForThePages(frame) : std::nullopt;
    fitIntoScreen(frame, forThePages);
    const QWindow *native = windowHandle();
    if (m_fitPending && reported && native && native->isExposed()) {
        m_fitPending = false;
        m_fitSettling.setRemainingTime(FrameSettlingMs);
        if (forThePages)
            m_growToThePages = false;
    }
}

// The panel font's style bits and colour, from the values read.
void TFrmQorvMain::applyPanelFontStyle()
{
    if (FontAT <= 15) {
        FontDialog1Font.setBold(FontAT & 1);
        FontDialog1Font.setItalic(FontAT & 2);
        FontDialog1Font.setUnderline(FontAT & 4);
        FontDialog1Font.setStrikeOut(FontAT & 8);
    }
}

void TFrmQorvMain::setContainerHints(bool shown)
{
    m_containerHints = shown;
}

bool TFrmQorvMain::showsHint(const QObject *control) const
{
    if (m_containerHints)
        return true;
    for (const QObject *o = control; o && o != ui->Panel5 && o != ui->Panel2 && o != ui->TabSheet3;
         o = o->parent()) {
        if (o->property("keepsOwnHint").toBool())
            return true;
    }
    return false;
}

bool TFrmQorvMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !showsHint(watched))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void TFrmQorvMain::setStayOnTop(bool onTop)
{
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool shown = isVisible();
    // The flag change hides the window and shows it again: neither counts as
    // the user's hiding or showing.
    const QScopedValueRollback<bool> changing(m_changingFlags, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        show();
}

void TFrmQorvMain::showAtStart(bool trayAvailable)
{
    if (ui->CheckBox1->isChecked()) {
        const QScopedValueRollback<bool> starting(m_minimizingAtStart, true);
        // A window manager ignores a minimize asked for a window it has not
        // mapped yet: a window shown during the creation is taken back and
        // mapped again minimized from the start.
        const bool shownDuringCreation = isVisible();
        if (shownDuringCreation)
            hide();
        setWindowState(windowState() | Qt::WindowMinimized);
        // Minimized with its own taskbar button, not sent into the tray.
        if (shownDuringCreation || !trayAvailable)
            show();
        ui->NormalFrm->setChecked(false);
    } else {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        ui->NormalFrm->setChecked(true);
    }
}

// The title goes with the taskbar button to the settings window once it is
// shown through its action, also while it is minimized: the icon's menu
// brings it back. Without a tray a later start is the only way back to a
// minimized window, so it is found then.
QString TFrmQorvMain::applicationWindowTitle() const
{
    const bool onScreen = MainFormOnTaskBar && isVisible() && !isMinimized();
    const bool findable = !MainFormOnTaskBar || (!onScreen && !trayAvailable());
    return findable ? SingleInstance::ApplicationTitle : QString();
}

// A minimized settings window comes back, also one minimized into a tray
// that has gone since. Without a tray a hidden one comes back too: a later
// start is then the only way to it. A hidden window with a tray stays
// hidden; its icon leads back.
void TFrmQorvMain::restoreOrRaise()
{
    const bool minimized = windowState() & Qt::WindowMinimized;
    const bool hidden = !isVisible();
    if (hidden && !minimized && trayAvailable())
        return;
    if (!ui->NormalFrm->isChecked()) {
        ui->NormalFrm->trigger();
        return;
    }
    if (minimized)
        showNormal();
    raise();
    activateWindow();
}

// The icon is shown from the start and never hidden, so it is there
// whenever a notification area is.
bool TFrmQorvMain::trayAvailable() const
{
    return m_trayAvailable ? m_trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

// Hidden with no panel open and no tray, the program would have no window
// left: the settings window stays as a minimized window instead.
void TFrmQorvMain::keepReachable()
{
    if (m_closed || FPnlFrm || isVisible() || trayAvailable())
        return;
    setWindowState(windowState() | Qt::WindowMinimized);
    show();
}

void TFrmQorvMain::NormalFrmExecute()
{
    if (!ui->NormalFrm->isChecked()) {
        MainFormOnTaskBar = true;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        ModeChgFlg = false;
        // Placed before it is mapped; one shown minimized is placed where it is.
        if (FirstTimeFlg) {
            FirstTimeFlg = false;
            placeOnFirstShowing();
            if (isVisible())
                fitIntoScreen(reportedFrame());
        }
        show();
        setStayOnTop(ui->StayONTop->isChecked());
        showNormal();
        raise();
        activateWindow();
        ui->NormalFrm->setChecked(true);
    } else {
        MainFormOnTaskBar = false;
        hide();
        ui->NormalFrm->setChecked(false);
        if (ui->FDropWShow->isChecked() && FPnlFrm) {
            try {
                FPnlFrm->show();
                applyPanelWindowStyle();
            } catch (const std::exception &) {}
        }
        if (ModeChgFlg) {
            SettingsFile ini(IniFilePath);
            writeSettings(ini, WriteScope::Hide);
            if (!LangChg) {
                saveList(ListFiles::Kind::Footer);
                saveList(ListFiles::Kind::CustomText);
            }
        }
    }
    if (FDropWShowExecute())
        FDropWShowExecute();
}

void TFrmQorvMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        fitBeforeMapping();
    if (event->spontaneous() || m_changingFlags)
        return;
    const QSignalBlocker blocker(ui->ComboBox1);
    ui->ComboBox1->setEditText(QString::number(S_Mag));
}

void TFrmQorvMain::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous() && !m_changingFlags && ui->NormalFrm->isChecked())
        ui->NormalFrm->setChecked(false);
}

QString TFrmQorvMain::slotEntry(int slot) const
{
    const QComboBox *combo = slotCombo(slot);
    return combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex());
}

QString TFrmQorvMain::slotSideCaption(int slot) const
{
    return sideButton(slot)->text();
}

bool TFrmQorvMain::isChecked(Box box) const
{
    switch (box) {
    case JvCheckBox1:
        return ui->JvCheckBox1->isChecked();
    case JvCheckBox2:
        return ui->JvCheckBox2->isChecked();
    case JvCheckBox3:
        return ui->JvCheckBox3->isChecked();
    case JvCheckBox4:
        return ui->JvCheckBox4->isChecked();
    case JvCheckBox5:
        return ui->JvCheckBox5->isChecked();
    case JvCheckBox6:
        return ui->JvCheckBox6->isChecked();
    case JvCheckBox7:
        return ui->JvCheckBox7->isChecked();
    case JvCheckBox8:
        return ui->JvCheckBox8->isChecked();
    case FldChkBx9:
        return ui->FldChkBx9->isChecked();
    }
    return false;
}

QString TFrmQorvMain::ftCmbBx1Text() const
{
    return ui->FtCmbBx1->currentIndex() < 0 ? QString() : ui->FtCmbBx1->currentText();
}

int TFrmQorvMain::radioGroup1Index() const
{
    return radioGroup(1).itemIndex();
}

QString TFrmQorvMain::spFtCmbBx1Text() const
{
    return ui->SpFtCmbBx1->currentText();
}

QStringList TFrmQorvMain::listBox1Items() const
{
    QStringList items;
    for (int i = 0; i < ui->ListBox1->count(); ++i)
        items << ui->ListBox1->item(i)->text();
    return items;
}

void TFrmQorvMain::filePropertyCheck(const QString &path)
{
    FilePropertyCheck(path);
}
