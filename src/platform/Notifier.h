#pragma once

#include <QString>

// Every message box the program shows goes through here, so tests can script
// the answers and record what was shown. Production shows QMessageBox boxes
// captioned with the application title.
class Notifier
{
public:
    virtual ~Notifier() = default;

    // A notice: one OK button at the default position.
    virtual void notice(const QString &text) = 0;
    // An error box with OK.
    virtual void error(const QString &text) = 0;

    // NoAnswer: the user pressed Escape or closed the box. Every caller
    // treats it as "leave everything as it is", which is not always what No
    // does (No may delete or hide something).
    enum class Answer { Yes, No, NoAnswer };
    // A question with Yes and No; defaultYes picks the default button.
    virtual Answer ask(const QString &text, bool defaultYes = false) = 0;
};

// Composed texts exist in Japanese and English; language number 0 picks
// Japanese, any other number English.
inline QString langText(int langNum, const QString &japanese, const QString &english)
{
    return langNum == 0 ? japanese : english;
}
