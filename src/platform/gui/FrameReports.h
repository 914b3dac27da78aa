#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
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

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The window was configured or exposed, or its frame changed; sent after
    // Qt has handled the event.
    void frameReported();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askForFrame();
    void report();

    QWidget *m_window;
    QPointer<QWindow> m_watched;
    bool m_x11 = false;
    quint32 m_frameExtentsAtom = 0;
    bool m_reportQueued = false;
};
