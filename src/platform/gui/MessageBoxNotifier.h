#pragma once

#include "platform/Notifier.h"

#include <QPointer>

class QMessageBox;
class QWidget;

// The production notifier: modal QMessageBox boxes captioned with the
// application title, each owned by the window the user is looking at so
// that it opens above it (an always-on-top About box included).
class MessageBoxNotifier : public Notifier
{
public:
    explicit MessageBoxNotifier(const QString &title = QStringLiteral("Velmora"));

    // The window that owns boxes when no other window is active or modal.
    void setParentWindow(QWidget *parent) { m_parent = parent; }
    // While the session ends nothing may wait for a click: notices and errors
    // go to the log and questions get no answer, as with Escape; nobody is
    // there to choose even the default.
    void setQuiet(bool quiet) { m_quiet = quiet; }

    void notice(const QString &text) override;
    void error(const QString &text) override;
    Answer ask(const QString &text, bool defaultYes = false) override;

    // The owner of the next box: the modal window in front, else the
    // active window, else the settings window while it is shown; none (the
    // screen) when no window of the program is on screen.
    QWidget *ownerWindow() const;
    // A box over an always-on-top window must be always on top as well, or
    // it may open behind its owner.
    static void keepAboveOwner(QMessageBox &box);

private:
    template<typename Box> QPointer<Box> show(Box *box);

    QString m_title;
    QWidget *m_parent = nullptr;
    bool m_quiet = false;
};
