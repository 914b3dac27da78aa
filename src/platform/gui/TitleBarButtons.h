#pragma once

class QWidget;

// Asks the window manager for a title bar with neither minimize nor maximize
// button (a close button stays as the window's flags ask). Flags alone don't
// do it: some window managers (openbox among them) give those buttons by the
// window's type, and minimizing a dialog there takes the window it belongs
// to with it. The window is declared a toolbar, which they give neither.
// Creates the window-system window.
void withoutMinimizeOrMaximize(QWidget *window);
