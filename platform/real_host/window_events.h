#pragma once
// The window's events: key presses join the queue; closing the window ends the run.
#include <deque>

#include "platform/host.h"

void read_window_events(std::deque<RawKey>& keys);
