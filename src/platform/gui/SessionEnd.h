#pragma once

#include "platform/TerminationSignals.h"

#include <QObject>

#include <functional>

class QSessionManager;

// The desktop session ending the program: a termination signal (SIGTERM,
// SIGINT, SIGHUP) or the session manager's quit. Either is a normal exit:
// writeSettings(true) runs (the exit-time write) and the event loop ends,
// with no close events, so no question holds the logout up. The session
// manager's request to save its clients' data runs writeSettings(false),
// which ends nothing.
class SessionEnd : public QObject
{
    Q_OBJECT

public:
    explicit SessionEnd(std::function<void(bool programEnds)> writeSettings,
                        QObject *parent = nullptr);
    ~SessionEnd() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    std::function<void(bool programEnds)> m_writeSettings;
    TerminationSignals m_signals;
    bool m_ended = false;
};
