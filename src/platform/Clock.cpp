#include "platform/Clock.h"

#include <QElapsedTimer>

QDateTime SystemClock::now() const
{
    // Finding the local time reads the time-zone file's status each time, and
    // a drop asks for the time once per file. Offsets change on whole seconds
    // only, so the one found in this second still holds.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = ms / 1000;
    if (second != m_offsetSecond) {
        m_offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
        m_offsetSecond = second;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, m_offset);
}

qint64 SystemClock::tickCount() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
