#include "platform/gui/TitleBarButtons.h"

#include <QWidget>
#include <QWindow>

namespace {

// Qt's X11 platform reads this window property for _NET_WM_WINDOW_TYPE and
// sends it again with every change of the window's flags; other platforms
// ignore it.
constexpr char XcbWindowType[] = "_q_xcb_wm_window_type";
constexpr int XcbToolbarType = 0x8;

} // namespace

void withoutMinimizeOrMaximize(QWidget *window)
{
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    handle->setProperty(XcbWindowType, XcbToolbarType);
    // The type goes out with the flags; unchanged flags are not sent again.
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags ^ Qt::WindowTitleHint);
    handle->setFlags(flags);
}
