#pragma once

#include <sched.h>

// While it lives, this process, and every program it starts, runs on the one
// processor it ran on when made. Run free, the work landed now and then on a
// processor that ran it up to half as long again, in processor time too, at
// random per start or per round: more than the few per cent some cases
// compare, and more rounds did not even it out.
class OnOneProcessor
{
public:
    OnOneProcessor();
    ~OnOneProcessor();
    OnOneProcessor(const OnOneProcessor &) = delete;
    OnOneProcessor &operator=(const OnOneProcessor &) = delete;

private:
    cpu_set_t m_saved;
    bool m_pinned = false;
};
