#include "platform/clock.h"

#include "platform/host.h"

namespace {
// The PC timer: 1,193,182 Hz divided by 65,536, about 18.2 ticks per second.
constexpr std::int64_t timer_hz = 1193182;
constexpr std::int64_t ticks_divisor = 65536;
} // namespace

float clock_reading(std::int64_t ms_since_midnight)
{
    const std::int64_t ticks = ms_since_midnight * timer_hz / (ticks_divisor * 1000);
    const std::int64_t hundredths = ticks * ticks_divisor * 100 / timer_hz;
    return static_cast<float>(static_cast<long double>(hundredths) / 100);
}

float read_clock() { return clock_reading(host_time_of_day_ms()); }
