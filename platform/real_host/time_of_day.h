#pragma once
#include <cstdint>

// Milliseconds since local midnight, from the system's clock.
std::int64_t time_of_day_ms();
