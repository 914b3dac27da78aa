#include "platform/gui/SessionEnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

SessionEnd::SessionEnd(std::function<void(bool programEnds)> writeSettings, QObject *parent)
    : QObject(parent)
    , m_writeSettings(std::move(writeSettings))
{
    connect(&m_signals, &TerminationSignals::received, this, &SessionEnd::end);
    // The manager may kill the program right after the save: write now, and
    // never open a window that asks.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        if (!m_ended)
            m_writeSettings(false);
    });
    // The program's own ways out end the loop with exit(), so a quit request
    // comes from outside: the session manager or the platform.
    qGuiApp->installEventFilter(this);
}

SessionEnd::~SessionEnd()
{
    if (qGuiApp)
        qGuiApp->removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && event->type() == QEvent::Quit) {
        end();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SessionEnd::end()
{
    if (m_ended)
        return;
    m_ended = true;
    m_writeSettings(true);
    QCoreApplication::exit(0);
}
