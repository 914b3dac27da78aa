#include "platform/gui/QuestionBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

QuestionBox::QuestionBox(const QString &title, const QString &text, bool defaultYes,
                         QWidget *parent)
    : QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent)
{
    setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton *clicked) {
        if (clicked == button(QMessageBox::Yes))
            m_answer = Notifier::Answer::Yes;
        else if (clicked == button(QMessageBox::No))
            m_answer = Notifier::Answer::No;
    });
}

void QuestionBox::keyPressEvent(QKeyEvent *event)
{
    // QMessageBox would click its escape button, which is No.
    if (event->matches(QKeySequence::Cancel)) {
        m_answer = Notifier::Answer::NoAnswer;
        done(QMessageBox::Cancel);
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QuestionBox::closeEvent(QCloseEvent *event)
{
    // The title bar's close button, or the window manager's close: the box
    // closes, and nothing was answered.
    event->accept();
    m_answer = Notifier::Answer::NoAnswer;
    done(QMessageBox::Cancel);
}
