#pragma once
// Key presses from standard input: the terminal, or whatever a script or launcher gave
// the program.
#include <deque>

#include "platform/host.h"

// Adds the key presses standard input holds now; never waits.
void standard_input_read_keys(std::deque<RawKey>& keys);
// The descriptor to wait on for more key input; -1 once standard input has ended.
int standard_input_fd();
// Called when the key queue is empty: the end of standard input as one key press, once.
bool standard_input_end_key(RawKey& key);
// Standard input has ended and that key press has not been handed out yet.
bool standard_input_end_pending();
