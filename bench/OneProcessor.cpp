#include "OneProcessor.h"

OnOneProcessor::OnOneProcessor()
{
    const int now = ::sched_getcpu();
    if (now < 0 || ::sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(now, &one);
    m_pinned = ::sched_setaffinity(0, sizeof one, &one) == 0;
}

OnOneProcessor::~OnOneProcessor()
{
    if (m_pinned)
        ::sched_setaffinity(0, sizeof m_saved, &m_saved);
}
