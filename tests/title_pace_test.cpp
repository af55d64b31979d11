// The window's title at most once per display refresh, and only when it changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/title_pace.h"

TEST(TitlePace, AtMostOncePerRefreshAndOnlyWhenItChanged)
{
    struct Case {
        const char* what;
        TitlePace pace;
        std::int64_t now_ms;
        std::int64_t wait_ms;
    };
    const Case cases[] = {
        {"never set: at once", {"Parvane - a", "", 0, false}, 5, 0},
        {"the same as shown: nothing to set", {"Parvane - a", "Parvane - a", 100, true}, 100, -1},
        {"the same as shown long after: still nothing", {"Parvane - a", "Parvane - a", 100, true}, 9000, -1},
        {"changed within the refresh: waits for its end", {"Parvane - b", "Parvane - a", 100, true}, 104, 12},
        {"changed as the refresh ends", {"Parvane - b", "Parvane - a", 100, true}, 116, 0},
        {"changed long after", {"Parvane - b", "Parvane - a", 100, true}, 5000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ms_until_title(c.pace, c.now_ms, 16), c.wait_ms) << c.what;
}

TEST(TitlePace, AFloodOfTitlesSetsOnePerRefreshAndTheLastOneInTheEnd)
{
    // 2,000 titles a second for a second, each different; one is set whenever it may be.
    TitlePace pace;
    std::vector<std::string> set;
    for (int n = 0; n < 2000; ++n) {
        const std::int64_t now = n / 2;
        pace.wanted = "Parvane - cell " + std::to_string(n);
        if (ms_until_title(pace, now, 16) == 0) {
            set.push_back(pace.wanted);
            title_shown(pace, now);
        }
    }
    EXPECT_LE(set.size(), 1000u / 16 + 1);
    EXPECT_GE(set.size(), 1000u / 16 - 1);
    // The flood ends: the last title wanted is set once its refresh has come.
    const std::int64_t wait = ms_until_title(pace, 999, 16);
    ASSERT_GE(wait, 0);
    title_shown(pace, 999 + wait);
    EXPECT_EQ(pace.shown, "Parvane - cell 1999");
    EXPECT_EQ(ms_until_title(pace, 2000, 16), -1);
}
