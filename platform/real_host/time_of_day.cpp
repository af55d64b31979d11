/*
 * Reads the wall clock as local time of day, and the monotonic clock, both in whole milliseconds.
 */
#include "platform/real_host/time_of_day.h"

#include <ctime>

std::int64_t time_of_day_ms()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // For example, 13:05:07.250 gives ((13*60+5)*60+7)*1000+250 = 47107250.
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * std::int64_t{1000} + now.tv_nsec / 1000000;
}

std::int64_t monotonic_ms()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * std::int64_t{1000} + now.tv_nsec / 1000000;
}
