#pragma once

#include "platform/Clock.h"

class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &t = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15)))
        : time(t)
    {}
    QDateTime now() const override { return time; }
    qint64 tickCount() const override { return ticks; }

    QDateTime time;
    qint64 ticks = 0;
};
