#include "platform/gui/FrameReports.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// How long a showing waits for the window manager's answer to the frame
// request: a manager that is slow to be scheduled on a busy machine answers
// late, and a window mapped before the answer is placed a border off.
constexpr int FrameAnswerWaitMs = 2000;

xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, static_cast<uint16_t>(qstrlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the running window manager says it answers a frame request.
bool managerAnswersFrameRequests(xcb_connection_t *connection, xcb_atom_t request)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, false, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto *supported = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(supported, supported + count, request) != supported + count;
}

} // namespace

FrameReports::FrameReports(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    xcb_connection_t *connection = x11Connection();
    m_x11 = connection != nullptr;
    if (m_x11) {
        m_frameExtentsAtom = internAtom(connection, "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

FrameReports::~FrameReports()
{
    if (m_x11)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void FrameReports::watch()
{
    QWindow *native = m_window->windowHandle();
    if (!native || native == m_watched)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = native;
    native->installEventFilter(this);
    askForFrame();
    // The window goes inside the frame it will get, so it is mapped where it stays.
    // A window mapped minimized is placed as it comes back.
    if (m_pendingCorner && !m_window->isMinimized())
        moveFrameTo(*m_pendingCorner);
}

void FrameReports::askForFrame()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const xcb_window_t window = static_cast<xcb_window_t>(m_watched->winId());
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = internAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!managerAnswersFrameRequests(connection, request.type))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    // The showing waits for the answer, so that the window is mapped where it stays.
    const QDeadlineTimer deadline(FrameAnswerWaitMs);
    while (!frame() && !deadline.hasExpired())
        QThread::msleep(5);
}

std::optional<QMargins> FrameReports::frame() const
{
    const QWindow *native = m_window->windowHandle();
    if (!native)
        return std::nullopt;
    if (!m_x11)
        return native->frameMargins();
    xcb_connection_t *connection = x11Connection();
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, false, static_cast<xcb_window_t>(native->winId()),
                         m_frameExtentsAtom, XCB_ATOM_CARDINAL, 0, 4);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 4 * 4)
        return std::nullopt;
    // Left, right, top, bottom, in the screen's pixels.
    const auto *widths = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const qreal ratio = native->devicePixelRatio();
    const auto own = [ratio](uint32_t pixels) { return int(std::lround(pixels / ratio)); };
    return QMargins(own(widths[0]), own(widths[2]), own(widths[1]), own(widths[3]));
}

bool FrameReports::framed() const
{
    const QWindow *native = m_window->windowHandle();
    if (!m_x11 || !native)
        return false;
    xcb_connection_t *connection = x11Connection();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(
            connection,
            xcb_get_window_attributes(connection, static_cast<xcb_window_t>(native->winId())),
            nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<QPoint> FrameReports::cornerOffset() const
{
    return m_cornerOffset && framed() ? m_cornerOffset : std::nullopt;
}

// Qt keeps the client's place from the window manager's configure reports,
// which some managers send a border off, and its frame from the window's
// parents, which can miss a border: the X server's place of the client and
// the frame the manager reports count. Measured as a report comes in, when
// Qt's place is the one the manager reported, never while a move of the
// window's own is on its way.
bool FrameReports::measureCornerOffset()
{
    const QWindow *native = m_window->windowHandle();
    const std::optional<QMargins> reported = frame();
    if (std::exchange(m_moving, false) || !reported || !framed())
        return true;
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, static_cast<xcb_window_t>(native->winId()), root,
                                      0, 0),
            nullptr),
        &std::free);
    if (!reply)
        return true;
    const qreal ratio = native->devicePixelRatio();
    const QPoint client(int(std::lround(reply->dst_x / ratio)),
                        int(std::lround(reply->dst_y / ratio)));
    const QPoint offset = m_window->pos() - (client - QPoint(reported->left(), reported->top()));
    // A border's width at most; more is Qt still holding a place the
    // manager has not reported back yet.
    const bool current = std::abs(offset.x()) <= reported->left() + reported->right()
        && std::abs(offset.y()) <= reported->top() + reported->bottom();
    if (current)
        m_cornerOffset = offset;
    return current;
}

QPoint FrameReports::frameCorner() const
{
    if (m_pendingCorner)
        return *m_pendingCorner;
    return m_window->pos() - cornerOffset().value_or(QPoint());
}

void FrameReports::moveFrameTo(const QPoint &corner)
{
    // Elsewhere the platform places the frame's corner itself.
    if (!m_x11) {
        m_window->move(corner);
        return;
    }
    if (const std::optional<QPoint> offset = cornerOffset()) {
        m_pendingCorner.reset();
        if (m_window->pos() != corner + *offset) {
            m_moving = true;
            m_window->move(corner + *offset);
        }
        return;
    }
    // Not framed yet: the window itself stands where it is moved, and its
    // frame is put around it. With the frame known it goes inside that
    // frame now; the corner is asked for again once the window is framed.
    m_pendingCorner = corner;
    const std::optional<QMargins> reported = frame();
    const bool created = m_window->testAttribute(Qt::WA_WState_Created);
    m_window->move(created && reported ? corner + QPoint(reported->left(), reported->top())
                                       : corner);
}

bool FrameReports::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !m_window->windowHandle())
        return false;
    const xcb_window_t window = static_cast<xcb_window_t>(m_window->windowHandle()->winId());
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY:
        if (reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == window)
            report();
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->window == window && change->atom == m_frameExtentsAtom)
            report();
        break;
    }
    default:
        break;
    }
    return false;
}

bool FrameReports::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && event->type() == QEvent::Expose)
        report();
    return QObject::eventFilter(watched, event);
}

void FrameReports::report()
{
    // Several events of one configuration come together: one report.
    if (m_reportQueued)
        return;
    m_reportQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_reportQueued = false;
        const bool current = measureCornerOffset();
        if (m_pendingCorner && cornerOffset())
            moveFrameTo(*m_pendingCorner);
        // Until the window is on the screen, and while Qt holds a place from
        // before the manager's last move, what Qt knows is the framing half
        // done (a place inside a frame not placed yet, a size from before
        // the one asked for): acted on, Qt would send it back.
        if (current && (!m_x11 || framed()))
            emit frameReported();
    });
}
