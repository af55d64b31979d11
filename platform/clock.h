#pragma once
#include <cstdint>

// Seconds since midnight, advancing once per PC timer tick (18.2 per second).
float read_clock();

// The reading for a time of day in milliseconds: the last tick's time in hundredths.
float clock_reading(std::int64_t ms_since_midnight);

// The number of the PC timer tick a time of day falls in, and how many milliseconds
// (rounded up) remain until the next one begins; the host waits that long while the
// view moves.
std::int64_t clock_tick(std::int64_t ms_since_midnight);
std::int64_t ms_until_next_tick(std::int64_t ms_since_midnight);
