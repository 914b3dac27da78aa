#pragma once

#include <QByteArray>
#include <QList>

// Seconds from starting program to its window titled title being exposed
// (offscreen platform, through the mapped probe). env adds NAME=VALUE entries
// to this process's environment. Negative when the window never showed.
double secondsToMapped(const char *program, const QByteArray &title, const QList<QByteArray> &env);
