#pragma once

// Keeps the windows responsive during long work (folder copies, waits).
class EventPump
{
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Handles the events that come within maxMs milliseconds: returns once
    // some were handled or the time has passed, and sleeps while none come,
    // so a wait costs no processor. A pump that cannot sleep handles what is
    // pending and returns.
    virtual void waitForEvents(int maxMs)
    {
        (void)maxMs;
        processEvents();
    }
};

class QtEventPump : public EventPump
{
public:
    void processEvents() override;
    void waitForEvents(int maxMs) override;
};

// For tests and tools that run with no event loop.
class NullEventPump : public EventPump
{
public:
    void processEvents() override {}
};
