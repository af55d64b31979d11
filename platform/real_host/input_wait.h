#pragma once

// Blocks until the window or standard input has something, or timeout_ms passes
// (-1: no time limit).
void wait_for_input(int timeout_ms);
// Whether the window or standard input could end a wait without a time limit.
bool input_can_wake();
