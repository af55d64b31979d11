#pragma once
// Key presses from standard input: the terminal, or whatever a script or launcher gave
// the program.
#include <cstdint>
#include <deque>

#include "platform/host.h"
#include "platform/input_owner.h"

// Standard input is not a terminal: its keys are a script's, sent ahead by nature.
bool standard_input_is_script();
// Adds the key presses standard input holds now, a few dozen bytes at most; never waits,
// and never reads a terminal that is the shell's.
void standard_input_read_keys(std::deque<RawKey>& keys);
// The descriptor to wait on for more key input; -1 once standard input has ended, and
// while the terminal is the shell's (bg).
int standard_input_fd();
// Whose standard input is now: the shell's bg and fg change it at any moment.
StandardInputView standard_input_view();
// How long a lone ESC may still wait for the rest of its sequence; -1 when none waits.
std::int64_t standard_input_ms_until_escape_flush();
// Called when the key queue is empty: the end of standard input as one key press, once.
bool standard_input_end_key(RawKey& key);
// Standard input has ended and that key press has not been handed out yet.
bool standard_input_end_pending();
