#pragma once

#include "droppanel/core/DropPanelHost.h"
#include "droppanel/core/HoverTracker.h"
#include "droppanel/core/PanelPlacement.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class DropDispatcher;
class Notifier;
class AreaLabel;
class FrameReports;
class QMenu;

namespace Ui {
class TFPnlFrm;
}

// The drop panel: up to eight stacked drop areas, labelled from the main
// window's settings each time the panel is shown. Files dropped on an area go
// to that area's operation, through the program's one dispatcher. It frees
// itself when closed.
class TFPnlFrm : public QWidget
{
    Q_OBJECT

public:
    // host and notifier must outlive the panel; dispatcher is kept until the
    // drops the panel has taken are handed on.
    TFPnlFrm(DropPanelHost &host, std::shared_ptr<DropDispatcher> dispatcher, Notifier &notifier,
             QWidget *parent = nullptr);
    // A panel destroyed while shown writes what a hide writes.
    ~TFPnlFrm() override;

    // Showing builds the areas first and may close the panel instead, when no
    // area is to be shown; FPnlFrm is then null when show() returns.
    void setVisible(bool visible) override;

    // The left edge last read from the settings.
    int FD_left() const { return m_placement.FD_left; }
    // The colours areas return to after a highlight.
    const std::array<quint32, 4> &PColorNum() const { return m_hover.PColorNum(); }

    // What the main window changes on an open panel.
    void setPanelColors(const std::array<quint32, 4> &colors);
    void applyFont(const DropPanelHost::Font &font, bool withArea9);
    void applyMargins();
    void setTransparentMode(bool on);
    void setAlphaBlending(bool on);
    // The new level shows at once while alpha blending is on.
    void setTransparencyLevel(int level);
    void shareAreaHeights();
    // The title says whether the next drop keeps backup copies.
    void updateTitle();
    // Window flags change without the panel being rebuilt or writing its placement.
    void setStayOnTop(bool on);
    void setSizeable(bool on);
    // Moves the panel there, or as near as keeps it on a screen.
    void placeAt(const QPoint &topLeft);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    bool FormShow();
    void FormActivate();
    void FormResize();
    void FormHide();
    void FormClose();

    void showArea(int area);
    void paintArea(int area, quint32 color);
    void layoutAreas();
    bool sizesToContent() const;
    int areaHeight() const;
    int areasHeight() const;
    void setAreasFont(const QFont &font, bool withArea9);
    void fitToAreas();
    void drawAreaFrames();
    void setHotAreas(int mouseArea, int dragArea);
    void scrollTowards(const QPoint &panel0Pos);
    QRect placement() const;
    void shareAreaHeights(int areaCount);
    int areaAt(const QPoint &panelPos) const;
    AreaLabel *areaPanel(int area) const;
    double pixelsPerInch() const;
    void keepPlacementOnScreen(QRect placement);
    void placeFrameAt(const QPoint &frameTopLeft);
    bool writePlacement(bool withLevel);
    void changeWindowFlag(Qt::WindowType flag, bool on);
    void showContextMenu(const QPoint &pos);
    bool handleDragEvent(QEvent *event);

    std::unique_ptr<Ui::TFPnlFrm> ui;
    DropPanelHost &m_host;
    Notifier &m_notifier;
    std::shared_ptr<DropDispatcher> m_dispatcher;
    HoverTracker m_hover;
    PanelPlacement m_placement;
    AreaMargins m_margins;
    int m_areaHeight;
    bool m_transparentMode = false;
    bool m_alphaBlending = true;
    bool m_changingFlags = false;
    bool m_showing = false;
    FrameReports *m_frameReports;
    // Areas drawn with the hot-tracking frame: under the mouse, under a drag (0 none).
    int m_mouseArea = HoverTracker::Background;
    int m_dragArea = HoverTracker::Background;
    bool m_dragOffersFiles = false; // the drag over the panel offers a file list
    QMenu *PopupMenu1;
};

// The open panel; null while none is open. The main window sets it right
// after creating a panel.
extern TFPnlFrm *FPnlFrm;
// Areas shown by the last showing; kept across panels.
extern int AreaCount;
// Transparency level, 0 to 100.
extern int TrnsLevel;
// The drop area under the drag pointer, 0 the background.
extern int DropAreaNum;
