#pragma once

#include <QMargins>

class QByteArray;
class QWindow;

// The frame the window manager has put around a window, as it announces it
// (on X11 the window's _NET_FRAME_EXTENTS); null while none is announced, and
// off X11. Read from the window system each time: Qt may keep a frame size
// taken before the window was framed.
QMargins announcedFrame(const QWindow &window);

// Whether a native window-system event may announce a new frame: on X11 a
// reparenting, a configure or a changed property.
bool mayAnnounceFrame(const QByteArray &eventType, const void *message);
