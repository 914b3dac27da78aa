#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QTimer>

void QtEventPump::processEvents()
{
    QCoreApplication::processEvents();
}

void QtEventPump::waitForEvents(int maxMs)
{
    // The timer is the event that ends the sleep when nothing else comes.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.start(maxMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
