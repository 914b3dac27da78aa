#pragma once

#include "platform/Clock.h"

class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &t = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15)))
        : time(t)
    {}
    QDateTime now() const override { return time; }
    qint64 tickCount() const override { return ticks += perReading; }

    QDateTime time;
    mutable qint64 ticks = 0;
    // Added at every reading of the tick count: work that goes on between
    // any two steps that look at the time.
    qint64 perReading = 0;
};
