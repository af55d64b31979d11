#pragma once

// Blocks until the window, standard input or the followed file has something, or timeout_ms passes
// (-1: no time limit).
void wait_for_input(int timeout_ms);
// Whether the window, standard input or the followed file could end a wait without a time limit.
bool input_can_wake();
