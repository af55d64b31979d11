/*
 * Checks the line display_failure builds when no graphics screen opens. An unset or empty DISPLAY
 * means no display was given. Any other value is named as unreachable, and a value with control
 * characters is shell-quoted. In these cases, only the wanted driver "wayland" brings in the
 * driver's own message.
 */
#include <gtest/gtest.h>

#include "platform/display_failure.h"

namespace {
TEST(DisplayFailure, SaysWhatToMend)
{
    struct Case {
        const char* display;
        const char* wanted_driver;
        const char* words;
    };
    const Case cases[] = {
        {nullptr, nullptr, "Cannot open the graphics screen: no display given (DISPLAY is not set)"},
        {"", nullptr, "Cannot open the graphics screen: no display given (DISPLAY is not set)"},
        {":99", nullptr, "Cannot open the graphics screen: cannot connect to the display :99"},
        {"host:0.0", "x11", "Cannot open the graphics screen: cannot connect to the display host:0.0"},
        {":1\x1b[2J", "", "Cannot open the graphics screen: cannot connect to the display ':1'$'\\033''[2J'"},
        // A driver the user chose speaks for itself.
        {":0", "wayland", "Cannot open the graphics screen: wayland not available"},
    };
    // A null display is traced as "(unset)" because streaming a null char pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(display_failure(c.display, c.wanted_driver, "wayland not available"), c.words)
            << (c.display ? c.display : "(unset)");
}
} // namespace
