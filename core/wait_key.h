#pragma once

// Discards the keys typed ahead, then waits for one fresh key press and discards it too.
// A script's keys are never typed ahead: each one counts.
void wait_key();
