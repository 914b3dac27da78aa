#include "platform/gui/MessageBoxNotifier.h"

#include "platform/gui/QuestionBox.h"
#include "platform/gui/TitleBarButtons.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

MessageBoxNotifier::MessageBoxNotifier(const QString &title)
    : m_title(title)
{}

QWidget *MessageBoxNotifier::ownerWindow() const
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (m_parent && m_parent->isVisible() && !m_parent->isMinimized())
        return m_parent;
    return nullptr;
}

void MessageBoxNotifier::keepAboveOwner(QMessageBox &box)
{
    const QWidget *owner = box.parentWidget();
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The owner may go while the box is open (a drop panel closed from the tray
// menu frees itself), taking its child box with it: the box is watched, not
// owned here.
template<typename Box> QPointer<Box> MessageBoxNotifier::show(Box *box)
{
    QPointer<Box> watched(box);
    keepAboveOwner(*box);
    withoutMinimizeOrMaximize(box);
    box->exec();
    return watched;
}

void MessageBoxNotifier::notice(const QString &text)
{
    if (m_quiet) {
        qWarning("%s", qPrintable(text));
        return;
    }
    delete show(new QMessageBox(QMessageBox::NoIcon, m_title, text, QMessageBox::Ok, ownerWindow()))
        .data();
}

void MessageBoxNotifier::error(const QString &text)
{
    if (m_quiet) {
        qWarning("%s", qPrintable(text));
        return;
    }
    delete show(
        new QMessageBox(QMessageBox::Critical, m_title, text, QMessageBox::Ok, ownerWindow()))
        .data();
}

Notifier::Answer MessageBoxNotifier::ask(const QString &text, bool defaultYes)
{
    if (m_quiet)
        return Answer::NoAnswer;
    const QPointer<QuestionBox> box =
        show(new QuestionBox(m_title, text, defaultYes, ownerWindow()));
    if (!box)
        return Answer::NoAnswer;
    const Answer answer = box->answer();
    delete box.data();
    return answer;
}
