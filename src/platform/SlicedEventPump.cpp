/*
 * Compares the clock's tick count after each step with the tick at which the slice began.
 */
#include "platform/SlicedEventPump.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

SlicedEventPump::SlicedEventPump(EventPump &pump, const Clock &clock)
    : m_pump(pump)
    , m_clock(clock)
    , m_sliceStart(clock.tickCount())
{}

void SlicedEventPump::startSlice()
{
    m_sliceStart = m_clock.tickCount();
}

void SlicedEventPump::stepDone()
{
    if (m_clock.tickCount() - m_sliceStart < SliceMs)
        return;
    m_pump.processEvents();
    // Begun after the pump, so time spent on events counts toward no slice.
    startSlice();
}
