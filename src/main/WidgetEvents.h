#pragma once

#include <QEvent>

#include <functional>

class QComboBox;
class QObject;
class QWidget;

// The form handlers that Qt's widgets have no signal for: a key character
// that the handler may swallow, a double click, focus arriving, the mouse
// leaving, a combo's drop-down list closing.
namespace WidgetEvents {

// Enter pressed in widget: handler gets the key character 13 and swallows
// the key by setting it to 0; any other key passes untouched. For an
// editable combo box pass the combo itself: it has the focus and hands keys
// to its line edit without events that a hook there would see.
void onEnterKey(QWidget *widget, std::function<void(QChar &key)> handler);
void onDoubleClick(QWidget *widget, std::function<void()> handler);
void onFocusIn(QWidget *widget, std::function<void()> handler);
void onMouseLeave(QWidget *widget, std::function<void()> handler);
// After combo's drop-down list has closed and the item picked in it (if
// any) has become the combo's current item.
void onListClosed(QComboBox *combo, std::function<void()> handler);

} // namespace WidgetEvents
