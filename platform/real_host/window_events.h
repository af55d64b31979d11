#pragma once
// The window's events: key presses and pointer events join their queues; closing the
// window ends the run.
#include <deque>

#include "platform/host.h"

// True if a pointer event joined its queue.
bool read_window_events(std::deque<RawKey>& keys, std::deque<PointerEvent>& pointer);
