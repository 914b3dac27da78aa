#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (logout, shutdown, a closed terminal, kill) as a
// Qt signal on the thread that made this object. The signal handler only
// writes the signal number into a socket pair; a QSocketNotifier reads it in
// the event loop, where Qt may be called. One object at a time; the
// destructor puts the default handling back.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier *m_notifier = nullptr;
};
