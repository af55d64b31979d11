/*
 * Tests the clock against the timer tick of about 54.9 ms. Readings change once per tick at every
 * time of day, and the wait from ms_until_next_tick ends exactly where the next tick begins.
 * Reading the host time of day is checked as well.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/test_host.h"

namespace {
TEST(Clock, ChangesOncePerTimerTick)
{
    // Ticks fall every 54.9 ms: 0, 54.9, 109.9, ...
    EXPECT_EQ(clock_reading(0), 0.0f);
    EXPECT_EQ(clock_reading(54), 0.0f);
    EXPECT_FLOAT_EQ(clock_reading(55), 0.05f);
    EXPECT_EQ(clock_reading(55), clock_reading(109));
    EXPECT_NE(clock_reading(109), clock_reading(110));
    EXPECT_FLOAT_EQ(clock_reading(1000), 0.98f); // tick 18 began at 988.6 ms

    // 18 or 19 distinct readings in every second of the day, also just before midnight.
    for (std::int64_t start : {std::int64_t{0}, std::int64_t{43'200'000}, std::int64_t{86'399'000} - 1000}) {
        int changes = 0;
        for (std::int64_t ms = start + 1; ms < start + 1000; ++ms)
            if (clock_reading(ms) != clock_reading(ms - 1)) ++changes;
        EXPECT_GE(changes, 18);
        EXPECT_LE(changes, 19);
    }
    // Even the last millisecond of the day reads below a full day's seconds.
    EXPECT_LT(clock_reading(86'399'999), 86400.0f);
}

TEST(Clock, TheWaitForTheNextTickEndsWhereTheReadingChanges)
{
    for (std::int64_t ms :
         {std::int64_t{0}, std::int64_t{54}, std::int64_t{55}, std::int64_t{988}, std::int64_t{86'399'990}}) {
        const std::int64_t wait = ms_until_next_tick(ms);
        EXPECT_GE(wait, 1) << ms;
        EXPECT_EQ(clock_tick(ms + wait), clock_tick(ms) + 1) << ms;
        // The wait is the shortest one: a millisecond less still falls in the old tick.
        EXPECT_EQ(clock_tick(ms + wait - 1), clock_tick(ms)) << "the wait ends late at " << ms;
        EXPECT_NE(clock_reading(ms + wait), clock_reading(ms)) << ms;
    }
}

TEST(Clock, ReadsTheHostTimeOfDay)
{
    reset_test_host();
    test_host.time_of_day_ms = (12 * 3600 + 34 * 60 + 56) * 1000;
    // 12:34:56 is 45296 seconds; the 0.06 tolerance allows for a reading that moves only once per
    // tick.
    EXPECT_NEAR(read_clock(), 45296.0f, 0.06f);
}
} // namespace
