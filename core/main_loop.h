#pragma once
#include "platform/keyboard.h"

// The key taken by the latest poll, and the clock reading of the latest scroll step.
extern Key key;
extern float last_clock;

// One pass: a key, or the pending redraw and the position readout; then the scroll step.
void main_loop_pass();
[[noreturn]] void main_loop();
