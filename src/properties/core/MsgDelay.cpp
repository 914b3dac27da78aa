#include "properties/core/MsgDelay.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <limits>

void MsgDelay(quint32 MSec, EventPump &pump, const Clock &clock)
{
    // 64-bit ticks: the target never wraps below the current count.
    const qint64 target = clock.tickCount() + MSec;
    qint64 now = clock.tickCount();
    do {
        pump.waitForEvents(int(qMin<qint64>(target + 1 - now, std::numeric_limits<int>::max())));
        now = clock.tickCount();
    } while (now <= target);
}
