#pragma once

#include <QtGlobal>

#include <functional>

class Clock;
class EventPump;

// Lets events through during long work once a slice of it has run, rather
// than after every step, so the windows stay live while short work pays
// nothing. The clock's tick count measures the work.
class SlicedEventPump
{
public:
    // Half a 16 ms frame: the step under way when a slice runs out, and a
    // tick count that counts whole milliseconds, still keep the wait within
    // a frame.
    static constexpr qint64 SliceMs = 8;

    SlicedEventPump(EventPump &pump, const Clock &clock);

    // Starts a new slice: work begins that has let nothing through yet.
    void startSlice();
    // After a step of work: lets events through once SliceMs have passed
    // since the slice began, and begins the next.
    void stepDone();
    // stepDone for work that tells its own steps, such as the pieces of a copy.
    std::function<void()> stepCallback()
    {
        return [this] { stepDone(); };
    }

private:
    EventPump &m_pump;
    const Clock &m_clock;
    qint64 m_sliceStart;
};
