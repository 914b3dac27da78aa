#include "droppanel/FPnl.h"

#include "ui_FPnl.h"

#include "droppanel/AreaLabel.h"
#include "droppanel/core/DropDispatcher.h"
#include "droppanel/core/PanelAreas.h"
#include "droppanel/core/PanelCaptions.h"
#include "droppanel/core/UriList.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "settings/SharedState.h"
#include "platform/Notifier.h"
#include "platform/gui/FrameReports.h"
#include "platform/gui/TitleBarButtons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

TFPnlFrm *FPnlFrm = nullptr;
int AreaCount = 0;
int TrnsLevel = 0;
int DropAreaNum = 0;

namespace {

QColor colorOf(quint32 value)
{
    const PanelAreas::Rgb rgb = PanelAreas::rgbOf(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont fontOf(const DropPanelHost::Font &desc, int size)
{
    QFont font(desc.name);
    if (size > 0)
        font.setPointSize(size);
    font.setBold(desc.style & 1);
    font.setItalic(desc.style & 2);
    font.setUnderline(desc.style & 4);
    font.setStrikeOut(desc.style & 8);
    return font;
}

void setTextColor(QWidget *widget, quint32 color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colorOf(color));
    widget->setPalette(palette);
}

const QString UriListFormat = QStringLiteral("text/uri-list");

// Whether a drag offers a file list, from its offered types alone: asking
// for the list itself would bring all of it over from the drag's source.
bool offersFileList(const QMimeData *data)
{
    return data && data->hasFormat(UriListFormat);
}

// The file list a drag carries, as bytes; nothing is decoded here.
UriList uriListOf(const QMimeData *data)
{
    return offersFileList(data) ? UriList(data->data(UriListFormat)) : UriList();
}

// The context menu: the main window's actions, or a separator where none.
struct MenuItem
{
    const char *name;
    std::optional<DropPanelHost::Action> action;
};

// JvPanel0 fills the window but for these margins.
constexpr QMargins BackgroundMargins(4, 2, 4, 3);
// A drag this near the top or bottom of the shown part scrolls the areas.
constexpr int DragScrollZone = 12;

} // namespace

TFPnlFrm::TFPnlFrm(DropPanelHost &host, std::shared_ptr<DropDispatcher> dispatcher,
                   Notifier &notifier, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFPnlFrm>())
    , m_host(host)
    , m_notifier(notifier)
    , m_dispatcher(std::move(dispatcher))
    , m_hover(DropAreaNum)
    , PopupMenu1(new QMenu(this))
{
    ui->setupUi(this);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (host.isActionChecked(DropPanelHost::StayONTop))
        flags |= Qt::WindowStaysOnTopHint;
    if (!host.isActionChecked(DropPanelHost::FrmSizeable))
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    withoutMinimizeOrMaximize(this);
    m_frameReports = new FrameReports(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Lets transparent mode show through the background between the areas.
    setAttribute(Qt::WA_TranslucentBackground);

    // A style sheet sets its text colour and font on each area as the area is
    // polished: polished here, before the panel sets its own, the panel's stay.
    ensurePolished();
    QFont formFont(QStringLiteral("Meiryo UI"));
    formFont.setPixelSize(12);
    setFont(formFont);
    QFont backgroundFont(QStringLiteral("MS UI Gothic"));
    backgroundFont.setPixelSize(15);
    backgroundFont.setBold(true);
    setAreasFont(backgroundFont, true);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(this, &QWidget::customContextMenuRequested, this, &TFPnlFrm::showContextMenu);
    connect(&m_hover, &HoverTracker::areaColorChanged, this, &TFPnlFrm::paintArea);
    ui->JvPanel0->installEventFilter(this);
    // The window paints the background itself, or leaves it clear in transparent mode.
    ui->areaScroller->viewport()->setAutoFillBackground(false);
    m_areaHeight = ui->JvPanel1->height();
    for (int area : PanelAreas::Order) {
        paintArea(area, m_hover.areaColor(area));
        areaPanel(area)->installEventFilter(this);
    }

    FormCreate();
}

TFPnlFrm::~TFPnlFrm()
{
    if (isVisible())
        hide();
    if (FPnlFrm == this)
        FPnlFrm = nullptr;
}

AreaLabel *TFPnlFrm::areaPanel(int area) const
{
    switch (area) {
    case 1:
        return ui->JvPanel1;
    case 2:
        return ui->JvPanel2;
    case 3:
        return ui->JvPanel3;
    case 4:
        return ui->JvPanel4;
    case 5:
        return ui->JvPanel5;
    case 7:
        return ui->JvPanel7;
    case 8:
        return ui->JvPanel8;
    case 9:
        return ui->JvPanel9;
    default:
        return nullptr;
    }
}

double TFPnlFrm::pixelsPerInch() const
{
    const QScreen *shownOn = screen();
    return shownOn ? shownOn->logicalDotsPerInchX() : 96.0;
}

void TFPnlFrm::FormCreate()
{
    DropAreaNum = 0;
    const SettingsFile FDIniFile(sharedState().IniFilePath);
    const QRect stored = m_placement.atCreation(FDIniFile);
    TrnsLevel = readTrnsLevel(FDIniFile);
    resize(stored.size());
    // A borderless panel takes the height of its areas, known once they are
    // shown: until then only its top edge is kept on the screen.
    keepPlacementOnScreen(sizesToContent() ? QRect(stored.topLeft(), QSize(stored.width(), 1))
                                           : stored);
    m_margins = marginsForDpi(pixelsPerInch());
    layoutAreas();
}

// The whole frame is kept inside the part of the screens that windows may
// use (less taskbars and panels), where the window manager has told its frame.
void TFPnlFrm::keepPlacementOnScreen(QRect placement)
{
    const QMargins frame =
        sizesToContent() ? QMargins() : m_frameReports->frame().value_or(QMargins());
    QList<QRect> screens;
    for (const QScreen *each : QGuiApplication::screens())
        screens << each->availableGeometry();
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary) {
        const QRect outer(placement.topLeft(), placement.size().grownBy(frame));
        placement.moveTopLeft(keepOnScreen(outer, primary->availableVirtualGeometry(), screens));
    }
    placeFrameAt(placement.topLeft());
}

// A borderless panel has no frame; a sizeable one's corner is its frame's.
void TFPnlFrm::placeFrameAt(const QPoint &frameTopLeft)
{
    if (sizesToContent())
        move(frameTopLeft);
    else
        m_frameReports->moveFrameTo(frameTopLeft);
}

void TFPnlFrm::setVisible(bool visible)
{
    if (!visible || isVisible() || m_changingFlags) {
        QWidget::setVisible(visible);
        return;
    }
    if (!FormShow()) {
        close();
        return;
    }
    // The size set while hidden arrives now; the showing has shared the height out already.
    m_showing = true;
    QWidget::setVisible(true);
    m_showing = false;
}

// Runs before the window appears; false when there is no area to show.
bool TFPnlFrm::FormShow()
{
    const QRect placed = [this] {
        const SettingsFile FDIniFile(sharedState().IniFilePath);
        return m_placement.atShow(FDIniFile, placement(),
                                  m_host.isChecked(DropPanelHost::JvCheckBox11),
                                  m_host.isChecked(DropPanelHost::JvCheckBox12));
    }();
    resize(placed.size());
    setAlphaBlending(true);
    m_margins = marginsForDpi(pixelsPerInch());
    setTransparentMode(m_host.isActionChecked(DropPanelHost::FrmTPMode));
    // The count of the previous showing, as the areas still stand. A
    // borderless panel takes the height of its areas instead: shared out of
    // the stored height, at least 50, it would grow at each reopening.
    if (!sizesToContent())
        shareAreaHeights(AreaCount);

    AreaCount = 0;
    for (int area : PanelAreas::Order) {
        if (m_host.isAreaEnabled(area)) {
            showArea(area);
            ++AreaCount;
        } else {
            areaPanel(area)->hide();
        }
    }
    layoutAreas();
    if (AreaCount >= 1)
        fitToAreas();
    // The frame the window manager will give it, asked for before it is shown.
    winId();
    m_frameReports->watch();
    // Kept on the screen by the height it shows.
    keepPlacementOnScreen(QRect(placed.topLeft(), size()));

    const int langNum = sharedState().LangNum;
    const QString notice = panelNotice(m_host.footerListCount(), AreaCount, langNum);
    if (!notice.isEmpty())
        m_notifier.notice(notice);
    updateTitle();
    return AreaCount >= 1;
}

void TFPnlFrm::showArea(int area)
{
    AreaLabel *panel = areaPanel(area);
    const AreaCaption caption = areaCaption(area, m_host, sharedState().LangNum);
    panel->setText(caption.text);
    panel->setAlignment(caption.alignment);
    const DropPanelHost::Font font = m_host.panelFont();
    if (area == 9)
        panel->setFont(fontOf(font, area9FontSize(font.size, caption.text, pixelsPerInch())));
    // Readable before the panel is first activated, whatever the style's texts.
    setTextColor(panel, font.color);
    panel->show();
}

void TFPnlFrm::FormActivate()
{
    applyFont(m_host.panelFont(), false);
    ui->JvPanel0->show();
    setPanelColors(
        {m_host.panelColor(0), m_host.panelColor(1), m_host.panelColor(2), m_host.panelColor(3)});
}

void TFPnlFrm::FormResize()
{
    if (FPnlFrm == this)
        shareAreaHeights(AreaCount);
    else
        layoutAreas();
}

void TFPnlFrm::FormHide()
{
    writePlacement(true);
}

void TFPnlFrm::FormClose()
{
    // A placement that cannot be written is reported; the panel still closes.
    writePlacement(false);
    if (FPnlFrm == this)
        FPnlFrm = nullptr;
}

// The frame's top-left corner, where the window manager put it, and the
// inner size, as resize() takes it: what is written comes back unchanged.
QRect TFPnlFrm::placement() const
{
    return QRect(sizesToContent() ? pos() : m_frameReports->frameCorner(), size());
}

bool TFPnlFrm::writePlacement(bool withLevel)
{
    try {
        SettingsFile FDIniFile(sharedState().IniFilePath);
        PanelPlacement::write(FDIniFile, placement(), m_host.isChecked(DropPanelHost::JvCheckBox11),
                              m_host.isChecked(DropPanelHost::JvCheckBox12));
        if (withLevel)
            writeTrnsLevel(FDIniFile, TrnsLevel);
        FDIniFile.commit();
        return true;
    } catch (const ProfileWriteError &e) {
        m_notifier.error(e.text(sharedState().LangNum));
    } catch (const std::exception &e) {
        m_notifier.error(QString::fromUtf8(e.what()));
    }
    return false;
}

void TFPnlFrm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TFPnlFrm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_changingFlags)
        FormHide();
}

void TFPnlFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_showing)
        layoutAreas();
    else
        FormResize();
}

void TFPnlFrm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFPnlFrm::paintEvent(QPaintEvent *)
{
    // The background between the areas shows through in transparent mode.
    QPainter painter(this);
    QRegion opaque(rect());
    if (m_transparentMode)
        opaque -= ui->areaScroller->geometry();
    painter.setClipRegion(opaque);
    painter.fillRect(rect(), palette().window());
}

void TFPnlFrm::setPanelColors(const std::array<quint32, 4> &colors)
{
    m_hover.setPanelColors(colors);
}

void TFPnlFrm::paintArea(int area, quint32 color)
{
    AreaLabel *panel = areaPanel(area);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colorOf(color));
    panel->setPalette(palette);
}

void TFPnlFrm::applyFont(const DropPanelHost::Font &font, bool withArea9)
{
    setAreasFont(fontOf(font, font.size), false);
    if (withArea9)
        ui->JvPanel9->setFont(
            fontOf(font, area9FontSize(font.size, ui->JvPanel9->text(), pixelsPerInch())));
    setTextColor(ui->JvPanel0, font.color);
    for (int area : PanelAreas::Order) {
        if (area != 9 || withArea9)
            setTextColor(areaPanel(area), font.color);
    }
    // A larger font may need taller areas.
    layoutAreas();
    if (isVisible())
        fitToAreas();
}

// The background's font, which areas 1 to 8 follow. Set on each area too: a
// style sheet fixes a child's font as it is polished, and it would no longer follow.
void TFPnlFrm::setAreasFont(const QFont &font, bool withArea9)
{
    ui->JvPanel0->setFont(font);
    for (int area : PanelAreas::Order) {
        if (area != 9 || withArea9)
            areaPanel(area)->setFont(font);
    }
}

void TFPnlFrm::applyMargins()
{
    m_margins = marginsForDpi(pixelsPerInch());
    layoutAreas();
    if (isVisible())
        fitToAreas();
}

void TFPnlFrm::setTransparentMode(bool on)
{
    m_transparentMode = on;
    ui->JvPanel0->setAutoFillBackground(!on);
    drawAreaFrames();
    update();
}

void TFPnlFrm::setAlphaBlending(bool on)
{
    m_alphaBlending = on;
    setWindowOpacity(on ? opacityFor(TrnsLevel) / 255.0 : 1.0);
}

void TFPnlFrm::setTransparencyLevel(int level)
{
    TrnsLevel = clampTrnsLevel(level);
    setAlphaBlending(m_alphaBlending);
}

void TFPnlFrm::shareAreaHeights()
{
    shareAreaHeights(AreaCount);
    if (isVisible())
        fitToAreas();
}

void TFPnlFrm::shareAreaHeights(int areaCount)
{
    const int clientHeight = rect().marginsRemoved(BackgroundMargins).height();
    if (const std::optional<int> height = sharedAreaHeight(clientHeight, areaCount, m_margins))
        m_areaHeight = std::max(*height, 0);
    layoutAreas();
}

// The shared height, but never less than shows every shown caption whole:
// a panel too small for that scrolls.
int TFPnlFrm::areaHeight() const
{
    int least = 0;
    for (int area : PanelAreas::Order) {
        if (!areaPanel(area)->isHidden())
            least = std::max(least, areaPanel(area)->readableHeight());
    }
    return std::max(m_areaHeight, least);
}

int TFPnlFrm::areasHeight() const
{
    int height = 0;
    const int each = areaHeight();
    for (int area : PanelAreas::Order) {
        if (!areaPanel(area)->isHidden())
            height += m_margins.top + each + m_margins.bottom;
    }
    return height;
}

// Without a sizeable border the panel takes the height of its areas.
void TFPnlFrm::fitToAreas()
{
    const int content = areasHeight();
    if (!sizesToContent() || content == 0)
        return;
    const int fitted = content + BackgroundMargins.top() + BackgroundMargins.bottom();
    if (height() == fitted)
        return;
    resize(width(), fitted);
    layoutAreas(); // a hidden window has its resize event only when shown
}

// Shown areas stand top to bottom, each with its margins, as wide as the
// background; with a sizeable border, areas that do not fit scroll.
void TFPnlFrm::layoutAreas()
{
    // Laid out by hand: a hidden window gets no layout passes, and a showing
    // shares the height out before the window appears.
    const int contentHeight = areasHeight();
    const QRect shown = rect().marginsRemoved(BackgroundMargins);
    ui->areaScroller->setGeometry(shown);
    const bool scrolls = contentHeight > shown.height();
    const int scrollBarWidth =
        scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->areaScroller) : 0;
    ui->JvPanel0->resize(std::max(shown.width() - scrollBarWidth, 0),
                         std::max(contentHeight, shown.height()));

    const int width = std::max(ui->JvPanel0->width() - m_margins.left - m_margins.right, 0);
    const int height = areaHeight();
    int top = 0;
    for (int area : PanelAreas::Order) {
        AreaLabel *panel = areaPanel(area);
        if (panel->isHidden())
            continue;
        top += m_margins.top;
        panel->setGeometry(m_margins.left, top, width, height);
        top += height + m_margins.bottom;
    }
}

bool TFPnlFrm::sizesToContent() const
{
    return windowFlags().testFlag(Qt::FramelessWindowHint);
}

// An area under the mouse or under a drag shows a frame in its text colour.
void TFPnlFrm::drawAreaFrames()
{
    for (int area : PanelAreas::Order) {
        AreaLabel *panel = areaPanel(area);
        const bool hot = area == m_mouseArea || area == m_dragArea;
        if (hot)
            panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        else
            panel->setFrameStyle(QFrame::Panel
                                 | (m_transparentMode ? QFrame::Raised : QFrame::Sunken));
        panel->setLineWidth(1);
    }
}

void TFPnlFrm::setHotAreas(int mouseArea, int dragArea)
{
    if (mouseArea == m_mouseArea && dragArea == m_dragArea)
        return;
    m_mouseArea = mouseArea;
    m_dragArea = dragArea;
    drawAreaFrames();
}

// A drag held near the edge of the shown part brings the areas beyond it into view.
void TFPnlFrm::scrollTowards(const QPoint &panel0Pos)
{
    QScrollBar *bar = ui->areaScroller->verticalScrollBar();
    const int y = ui->JvPanel0->mapTo(ui->areaScroller->viewport(), panel0Pos).y();
    if (y < DragScrollZone)
        bar->setValue(bar->value() - bar->singleStep());
    else if (y >= ui->areaScroller->viewport()->height() - DragScrollZone)
        bar->setValue(bar->value() + bar->singleStep());
}

// Drops keep backup copies while the backup boxes are ticked (the two
// always agree), whatever the backup action's mark says.
void TFPnlFrm::updateTitle()
{
    setWindowTitle(
        panelWindowCaption(sharedState().LangNum, m_host.isChecked(DropPanelHost::JvCheckBox1)));
}

void TFPnlFrm::setStayOnTop(bool on)
{
    changeWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void TFPnlFrm::setSizeable(bool on)
{
    changeWindowFlag(Qt::FramelessWindowHint, !on);
}

void TFPnlFrm::placeAt(const QPoint &topLeft)
{
    keepPlacementOnScreen(QRect(topLeft, size()));
}

void TFPnlFrm::changeWindowFlag(Qt::WindowType flag, bool on)
{
    // A flag change hides and re-shows the window: not for nothing.
    if (windowFlags().testFlag(flag) == on)
        return;
    const bool shown = isVisible();
    const QPoint position = pos();
    m_changingFlags = true;
    setWindowFlag(flag, on); // hides a shown window
    move(position);
    if (shown) {
        fitToAreas(); // the border decides whether the panel fits its areas
        show();
    }
    m_changingFlags = false;
}

void TFPnlFrm::showContextMenu(const QPoint &pos)
{
    static const MenuItem items[] = {
        {"T1", DropPanelHost::StayONTop},
        {"Window1", DropPanelHost::FrmSizeable},
        {"N1", std::nullopt},
        {"Drop1", DropPanelHost::FDropWShow},
        {"N2", DropPanelHost::NormalFrm},
        {"N3", std::nullopt},
        {"P1", DropPanelHost::FrmTPMode},
        {"B1", DropPanelHost::BkupMode},
        {"FolderItem7", DropPanelHost::PrgExit},
    };
    PopupMenu1->clear();
    for (const MenuItem &item : items) {
        const QString name = QLatin1String(item.name);
        if (!item.action) {
            PopupMenu1->addSeparator()->setObjectName(name);
            continue;
        }
        const DropPanelHost::Action run = *item.action;
        QAction *action = PopupMenu1->addAction(m_host.actionCaption(run));
        action->setObjectName(name);
        action->setCheckable(run != DropPanelHost::PrgExit);
        action->setChecked(m_host.isActionChecked(run));
        action->setEnabled(m_host.isActionEnabled(run));
        connect(action, &QAction::triggered, this, [this, run] {
            try {
                m_host.runAction(run);
            } catch (const std::exception &e) {
                m_notifier.error(QString::fromUtf8(e.what()));
            }
        });
    }
    PopupMenu1->popup(mapToGlobal(pos));
}

int TFPnlFrm::areaAt(const QPoint &panelPos) const
{
    for (int area : PanelAreas::Order) {
        const AreaLabel *panel = areaPanel(area);
        if (panel->isVisible() && panel->geometry().contains(panelPos))
            return area;
    }
    return HoverTracker::Background;
}

bool TFPnlFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->JvPanel0)
        return handleDragEvent(event);
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        for (int area : PanelAreas::Order) {
            if (watched == areaPanel(area)) {
                const bool entered = event->type() == QEvent::Enter;
                if (entered || m_mouseArea == area)
                    setHotAreas(entered ? area : HoverTracker::Background, m_dragArea);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TFPnlFrm::handleDragEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Taken or refused by its offered types; the list itself is fetched
        // once, at the drop.
        if (event->type() == QEvent::DragEnter)
            m_dragOffersFiles = offersFileList(drag->mimeData());
        if (!m_dragOffersFiles) {
            drag->ignore();
            return true;
        }
        const int area = areaAt(drag->position().toPoint());
        m_hover.pointerAt(area);
        setHotAreas(m_mouseArea, area);
        scrollTowards(drag->position().toPoint());
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        m_hover.reset();
        setHotAreas(m_mouseArea, HoverTracker::Background);
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const UriList files = uriListOf(drop->mimeData());
        m_hover.pointerAt(areaAt(drop->position().toPoint()));
        const int area = DropAreaNum; // the whole drop goes to the area it was dropped on
        m_hover.reset();
        setHotAreas(m_mouseArea, HoverTracker::Background);
        if (!files.holdsLocalFile()) {
            drop->ignore(); // nothing here to rename: the source learns the drop failed
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // Handled once the file manager has its answer; the dispatcher queues
        // a drop that arrives while another is still running.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [dispatcher = m_dispatcher, area, files] { dispatcher->submit(area, files); },
            Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
