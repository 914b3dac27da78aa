#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QWidget;
class QWindow;

// What the window manager says about a top-level window's frame. On X11 the
// frame's border widths are the window's _NET_FRAME_EXTENTS property, which
// the manager sets when it frames the window, or before, when asked; the
// manager's configure events and changes of that property are reported as
// they come, and so is each exposure of the window. Elsewhere the platform's
// own frame margins count as reported.
class FrameReports : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit FrameReports(QWidget *window);
    ~FrameReports() override;

    // Called as the window is shown, before it is mapped: a native window
    // not seen before (a change of window flags may make one anew) is
    // watched for exposures, and the window manager is asked for the frame
    // it will give it, so that a later showing knows it before mapping.
    void watch();
    // The frame's border widths in the window's own pixels, as the window
    // manager last set them; none while it has set none.
    std::optional<QMargins> frame() const;
    // The frame's top-left corner where the window manager has put it, from
    // the frame it reports: Qt's own idea of the frame (the window's parents
    // on the X server) can be a border off it. Before the window is framed
    // the corner is the one it was last moved to.
    QPoint frameCorner() const;
    // Moves the window so that its frame's corner comes there.
    void moveFrameTo(const QPoint &corner);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The window was configured or exposed, or its frame changed; sent after
    // Qt has handled the event.
    void frameReported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askForFrame();
    // Whether the window is on the screen, in the frame of the window manager.
    bool framed() const;
    // How far Qt's frame corner lies from the one the window manager
    // placed; none while the window is not framed.
    std::optional<QPoint> cornerOffset() const;
    // False when Qt still holds a place the manager has not reported back.
    bool measureCornerOffset();
    void report();

    QWidget *m_window;
    QPointer<QWindow> m_watched;
    bool m_x11 = false;
    quint32 m_frameExtentsAtom = 0;
    bool m_reportQueued = false;
    // A corner asked for while the window was not framed, until it is.
    std::optional<QPoint> m_pendingCorner;
    std::optional<QPoint> m_cornerOffset;
    // A move asked for since the last report.
    bool m_moving = false;
};
