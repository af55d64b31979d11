#pragma once
#include <cstdint>

// Seconds since midnight, advancing once per PC timer tick (18.2 per second).
float read_clock();

// The reading for a time of day in milliseconds: the last tick's time in hundredths.
float clock_reading(std::int64_t ms_since_midnight);
