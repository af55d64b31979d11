#pragma once
// The console the viewer was started from: its text screen and its keys.
#include <string_view>

#include "platform/host.h"

// Raw, unechoed key input, and the settings put back on every way out.
void terminal_start();
void terminal_restore();
void terminal_write(std::string_view text);
int terminal_columns();
void terminal_clear();
// A key from the terminal, or from whatever standard input is when it is not one.
bool terminal_next_key(RawKey& key);
// Waits up to a millisecond for input, so an idle poll loop does not spin the processor.
void terminal_nap();
