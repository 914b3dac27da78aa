#pragma once

#include "platform/EventPump.h"

#include <functional>

// Runs a callback each time the code under test lets events through, as a
// user action or a look at the disk would.
class CallbackPump : public EventPump
{
public:
    void processEvents() override
    {
        if (onEvents)
            onEvents();
    }
    std::function<void()> onEvents;
};
