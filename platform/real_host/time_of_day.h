#pragma once
#include <cstdint>

// Milliseconds since local midnight, from the system's clock.
std::int64_t time_of_day_ms();

// Milliseconds on a clock that never jumps, for short waits.
std::int64_t monotonic_ms();
