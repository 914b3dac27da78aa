#pragma once

class QWidget;

namespace TypedFields {

// The window's text fields take typed entries only: a file dragged from a
// file manager would paste its URI there.
void refuseDrops(QWidget *window);

} // namespace TypedFields
