#include "platform/gui/MessageBoxNotifier.h"

#include "platform/gui/QuestionBox.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxNotifier::MessageBoxNotifier(const QString &title)
    : m_title(title)
{
}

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

void MessageBoxNotifier::show(QMessageBox &box)
{
    keepAboveOwner(box);
    box.exec();
}

void MessageBoxNotifier::notice(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, m_title, text, QMessageBox::Ok, ownerWindow());
    show(box);
}

void MessageBoxNotifier::error(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::Ok, ownerWindow());
    show(box);
}

Notifier::Answer MessageBoxNotifier::ask(const QString &text, bool defaultYes)
{
    QuestionBox box(m_title, text, defaultYes, ownerWindow());
    show(box);
    return box.answer();
}
