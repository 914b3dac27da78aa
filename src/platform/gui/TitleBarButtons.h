#pragma once

class QWidget;

// Asks the window manager for a title bar without minimize, maximize and
// close buttons. The window's flags ask for none already, but some window
// managers (openbox among them) take the buttons from the window's type
// alone: the window is declared a toolbar, which they give no minimize or
// maximize button. Creates the window-system window.
void withoutTitleBarButtons(QWidget *window);
