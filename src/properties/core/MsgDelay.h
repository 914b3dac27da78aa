#pragma once

#include <QtGlobal>

class Clock;
class EventPump;

// Waits MSec milliseconds while the application keeps handling its messages:
// handles events at least once and returns at the first check after the tick
// count has passed the target. Between events it sleeps, so window events, a
// further drop included, are handled as soon as they come, and the wait
// itself costs no processor.
void MsgDelay(quint32 MSec, EventPump &pump, const Clock &clock);
