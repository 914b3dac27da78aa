#pragma once

#include "tst_qorvfmainfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// What a user does with mouse and keyboard on a shown window: every action
// goes to a control the user can see and use, at its place on the screen, and
// fails the test when the control is hidden or disabled.
namespace UserActions {

// Brings forward the pages that hold widget, by clicking their tabs.
inline void openPagesOf(QWidget *widget)
{
    for (QWidget *child = widget; child; child = child->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(
            child->parentWidget() ? child->parentWidget()->parentWidget() : nullptr);
        const int page = tabs ? tabs->indexOf(child) : -1;
        if (page < 0 || tabs->currentIndex() == page)
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QTRY_COMPARE(tabs->currentIndex(), page);
    }
}

// The window shown and active, and widget on its page, visible and enabled.
inline void reach(QWidget *widget, const QString &name)
{
    QWidget *window = widget->window();
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(window),
             qPrintable(name + QStringLiteral(": its window is not active")));
    openPagesOf(widget);
    QVERIFY2(widget->isVisible(), qPrintable(name + QStringLiteral(" is hidden")));
    QVERIFY2(widget->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
}

inline void focus(QWidget *widget, const QString &name)
{
    reach(widget, name);
    if (QTest::currentTestFailed())
        return;
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY2(widget->hasFocus(), qPrintable(name + QStringLiteral(" takes no focus")));
}

// Where a click on the control lands: a check box or radio button on its
// box, a combo box on its text field, anything else in its middle.
inline QPoint clickPoint(QWidget *widget)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        if (qobject_cast<QCheckBox *>(button))
            return button->style()
                ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button)
                .center();
        if (qobject_cast<QRadioButton *>(button))
            return button->style()
                ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button)
                .center();
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .center();
    }
    return widget->rect().center();
}

// The mouse goes to whatever child of widget lies under the point, as it
// would on the screen.
inline void clickAt(QWidget *widget, QPoint point, bool twice = false)
{
    QWidget *under = widget->childAt(point);
    QWidget *receiver = under ? under : widget;
    const QPoint local = receiver->mapFrom(widget, point);
    if (twice)
        QTest::mouseDClick(receiver, Qt::LeftButton, {}, local);
    else
        QTest::mouseClick(receiver, Qt::LeftButton, {}, local);
}

inline void click(QWidget *widget, const QString &name, bool twice = false)
{
    reach(widget, name);
    if (!QTest::currentTestFailed())
        clickAt(widget, clickPoint(widget), twice);
}

// Clicks the row of an item view where it is drawn.
inline void clickRow(QAbstractItemView *view, const QModelIndex &index, const QString &name)
{
    reach(view, name);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(index.isValid(), qPrintable(name + QStringLiteral(" has no such row")));
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    QVERIFY2(view->viewport()->rect().contains(cell.center()),
             qPrintable(name + QStringLiteral(": row not in view")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// Keys to the widget that has the focus.
inline void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the focus");
    QTest::keyClick(focused, key, modifiers);
}

inline void typeText(const QString &text)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused, "no widget has the focus");
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(focused, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, focused, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

// Replaces an edit's text as a user does: select it all, then type over it
// (or delete it).
inline void retype(QWidget *edit, const QString &name, const QString &text)
{
    focus(edit, name);
    if (QTest::currentTestFailed())
        return;
    typeKey(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        typeKey(Qt::Key_Backspace);
    else
        typeText(text);
}

// Opens the combo's list from the keyboard and either closes it again or
// walks to row and takes it.
inline void pickFromList(QComboBox *combo, const QString &name, int row)
{
    focus(combo, name);
    if (QTest::currentTestFailed())
        return;
    typeKey(Qt::Key_F4);
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY2(list->isVisible(), qPrintable(name + QStringLiteral(": its list does not open")));
    if (row < 0) {
        QTest::keyClick(list, Qt::Key_Escape);
    } else {
        QVERIFY2(row < combo->count(), qPrintable(name + QStringLiteral(" has no such item")));
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    QTRY_VERIFY(!list->isVisible());
    QCoreApplication::processEvents();
}

// Moves the mouse onto widget and then off it, onto its window.
inline void moveMouseAcross(QWidget *widget, const QString &name)
{
    reach(widget, name);
    if (QTest::currentTestFailed())
        return;
    QWidget *window = widget->window();
    QTest::mouseMove(window, widget->mapTo(window, widget->rect().center()));
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QTest::mouseMove(window,
                     QPoint(area.right() + 2 < window->width() ? area.right() + 2 : area.left() - 2,
                            area.center().y()));
}

} // namespace UserActions

// One step of a user on the settings window, written as text so that tables
// can hold whole sequences:
//   "Button18"          click a button or check box, or trigger an action
//   "Edit1=_bak?"       type into an edit (or an editable combo) after selecting its text
//   "Edit1:Enter"       press Enter in it
//   "FtCmbBx2:DblClick" double-click it
//   "QorCmbBx2#1"       open the combo's list and pick item 1
//   "SpFtCmbBx1#close"  open the combo's list and close it without a pick
//   "ListBox1@2"        click row 2 of a list box
//   "ListBox1:Focus"    give the list box the focus
//   "Panel5:Leave"      move the mouse onto it and out of it
//   "JvMonthCalendar1:Click"  click the calendar's selected day
//   "RadioGroup1=3"     choose item 3 of a radio group
inline void userStep(TFrmQorvMain &w, const QString &step)
{
    using namespace UserActions;
    const qsizetype split = step.indexOf(QRegularExpression(QStringLiteral("[=:#@]")));
    const QString name = split < 0 ? step : step.left(split);
    const QChar kind = split < 0 ? QChar() : step.at(split);
    const QString arg = split < 0 ? QString() : step.mid(split + 1);
    QObject *target = w.findChild<QObject *>(name);
    QVERIFY2(target, qPrintable(QStringLiteral("no control ") + name));
    auto *widget = qobject_cast<QWidget *>(target);

    if (auto *action = qobject_cast<QAction *>(target)) {
        QVERIFY2(kind.isNull(), qPrintable(QStringLiteral("an action is only triggered: ") + step));
        QVERIFY2(action->isVisible() && action->isEnabled(),
                 qPrintable(name + QStringLiteral(" cannot be chosen")));
        action->trigger();
    } else if (kind.isNull()) {
        click(widget, name);
    } else if (kind == QLatin1Char('=') && name.startsWith(QLatin1String("RadioGroup"))) {
        const QString item = name + QStringLiteral("Item") + arg;
        click(control<>(w, qPrintable(item)), item);
    } else if (kind == QLatin1Char('=')) {
        retype(widget, name, arg);
    } else if (kind == QLatin1Char(':') && arg == QLatin1String("Enter")) {
        focus(widget, name);
        if (!QTest::currentTestFailed())
            typeKey(Qt::Key_Return);
    } else if (kind == QLatin1Char(':') && arg == QLatin1String("DblClick")) {
        click(widget, name, true);
    } else if (kind == QLatin1Char(':') && arg == QLatin1String("Focus")) {
        focus(widget, name);
    } else if (kind == QLatin1Char(':') && arg == QLatin1String("Leave")) {
        moveMouseAcross(widget, name);
    } else if (kind == QLatin1Char(':') && arg == QLatin1String("Click")) {
        auto *calendar = qobject_cast<QCalendarWidget *>(target);
        QVERIFY2(calendar, qPrintable(name + QStringLiteral(" is no calendar")));
        auto *days = calendar->findChild<QAbstractItemView *>();
        QVERIFY(days);
        clickRow(days, days->selectionModel()->currentIndex(), name);
    } else if (kind == QLatin1Char('#')) {
        pickFromList(qobject_cast<QComboBox *>(target), name,
                     arg == QLatin1String("close") ? -1 : arg.toInt());
    } else if (kind == QLatin1Char('@')) {
        auto *list = qobject_cast<QListWidget *>(target);
        QVERIFY2(list, qPrintable(name + QStringLiteral(" is no list box")));
        clickRow(list, list->model()->index(arg.toInt(), 0), name);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

inline void userSteps(TFrmQorvMain &w, const QStringList &steps)
{
    for (const QString &step : steps) {
        userStep(w, step);
        if (QTest::currentTestFailed())
            return;
    }
}
