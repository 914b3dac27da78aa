#pragma once

#include <QDateTime>

// The current local time and a millisecond tick count; tests set both.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual qint64 tickCount() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 tickCount() const override;

private:
    // The local time's offset from UTC during one whole second.
    mutable qint64 m_offsetSecond = -1;
    mutable int m_offset = 0;
};
