/*
 * Checks the rule for which X errors end the run. Only a BadWindow or BadDrawable error about the
 * viewer's own window counts as the window being gone; other error codes on that window, and those
 * two codes on other resources, do not.
 */
#include <gtest/gtest.h>

#include "platform/x_error_rule.h"

namespace {
TEST(XErrorRule, OnlyOurWindowGoneEndsTheRun)
{
    // 8 and 10 are the X protocol codes of BadMatch and BadAccess.
    constexpr std::uint64_t ours = 0x200002, other = 0x400001;
    constexpr int bad_match = 8, bad_access = 10;
    struct Case {
        const char* what;
        std::uint64_t resource;
        int code;
        bool gone;
    };
    const Case cases[] = {
        {"a query about our window", ours, x_bad_window, true},
        {"a drawing into our window", ours, x_bad_drawable, true},
        {"another error about our window", ours, bad_match, false},
        {"access refused on our window", ours, bad_access, false},
        {"another window gone", other, x_bad_window, false},
        {"another drawable gone", other, x_bad_drawable, false},
    };
    for (const Case& c : cases) EXPECT_EQ(window_gone_error(c.resource, c.code, ours), c.gone) << c.what;
}
} // namespace
