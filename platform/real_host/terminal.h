#pragma once
// The console the viewer was started from: its text screen and its keys.
#include <deque>
#include <string_view>

#include "platform/host.h"

// Raw, unechoed key input, and the handlers that put the console back on every signal
// that ends or stops the run.
void terminal_start();
// The settings of the start back, with any unread input discarded.
void terminal_restore();
void terminal_write(std::string_view text);
int terminal_columns();
void terminal_clear();

// Adds the key presses standard input holds now; never waits. Standard input may be
// the terminal or whatever a script or launcher gave the program.
void terminal_read_keys(std::deque<RawKey>& keys);
// The descriptor to wait on for more key input; -1 once standard input has ended.
int terminal_input_fd();
// Called when the keyboard queue is empty: the end of standard input is one key press,
// handed out once, at the second empty poll after the end so that a wait for a fresh
// key sees it.
bool terminal_end_of_input_key(RawKey& key);
// Standard input has ended and that key press has not been handed out yet.
bool terminal_end_of_input_pending();
