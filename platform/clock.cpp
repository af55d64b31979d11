/*
 * Derives the PC timer's tick number from the host's time of day and turns it back into whole
 * hundredths of seconds, so the reading steps about 18.2 times a second.
 */
#include "platform/clock.h"

#include "platform/host.h"

namespace {
// The PC timer: 1,193,182 Hz divided by 65,536, about 18.2 ticks per second.
constexpr std::int64_t timer_hz = 1193182;
constexpr std::int64_t ticks_divisor = 65536;
} // namespace

std::int64_t clock_tick(std::int64_t ms_since_midnight)
{
    return ms_since_midnight * timer_hz / (ticks_divisor * 1000);
}

std::int64_t ms_until_next_tick(std::int64_t ms_since_midnight)
{
    // Rounds the next tick's start up to a whole millisecond: tick 1 begins at 65,536,000 /
    // 1,193,182 ≈ 54.9 ms, so at 0 ms the wait is 55.
    const std::int64_t next_tick_ms =
        ((clock_tick(ms_since_midnight) + 1) * ticks_divisor * 1000 + timer_hz - 1) / timer_hz;
    return next_tick_ms - ms_since_midnight;
}

float clock_reading(std::int64_t ms_since_midnight)
{
    const std::int64_t hundredths = clock_tick(ms_since_midnight) * ticks_divisor * 100 / timer_hz;
    return static_cast<float>(static_cast<long double>(hundredths) / 100);
}

float read_clock() { return clock_reading(host_time_of_day_ms()); }
