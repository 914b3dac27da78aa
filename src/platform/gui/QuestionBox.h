#pragma once

#include "platform/Notifier.h"

#include <QMessageBox>

// A Yes/No question in which Escape and closing the box are no answer: a
// plain QMessageBox reports both as No, and No may delete or hide things.
// Yes and No stay reachable by mouse, by Enter on the default button and by
// their mnemonic keys.
class QuestionBox : public QMessageBox
{
    Q_OBJECT

public:
    QuestionBox(const QString &title, const QString &text, bool defaultYes, QWidget *parent);

    // What the user did; NoAnswer until Yes or No was chosen.
    Notifier::Answer answer() const { return m_answer; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Notifier::Answer m_answer = Notifier::Answer::NoAnswer;
};
