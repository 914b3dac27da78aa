#pragma once

#include <QByteArray>
#include <QList>

#include <sched.h>

// Seconds from starting program to its window titled title being exposed
// (offscreen platform, through the mapped probe). env adds NAME=VALUE entries
// to this process's environment. Negative when the window never showed.
double secondsToMapped(const char *program, const QByteArray &title, const QList<QByteArray> &env);

// While it lives, this process, and every program it starts, runs on the one
// processor it ran on when made. Started free, a program landed now and then
// on a processor that ran it up to half as long again, in processor time
// too, at random per start: more than the few per cent the start-up case
// compares, and no number of rounds evened it out.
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
