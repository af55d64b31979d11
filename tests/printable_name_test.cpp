/*
 * Checks that printable_name keeps valid UTF-8, four-byte characters included. Each control
 * character, whether C0, DEL or C1, becomes one question mark, and each byte of a cut, overlong or
 * surrogate sequence becomes one of its own, so the surrogate gives three.
 */
#include <gtest/gtest.h>

#include "platform/printable_name.h"

namespace {
TEST(PrintableName, ControlsAndBytesThatAreNoTextBecomeOneQuestionMarkEach)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"som.zs4", "som.zs4"},
        {"my saves/it's \"2\" $x.zs4", "my saves/it's \"2\" $x.zs4"},
        {"K\xC3\xA4se \xE2\x82\xAC\xF0\x9F\x98\x80", "K\xC3\xA4se \xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\x1b]0;owned\a.zs4", "?]0;owned?.zs4"},
        {"a\nb\tc\rd\x7f", "a?b?c?d?"},
        {"\x01\x1f", "??"},
        {"csi\xC2\x9B"
         "2J",
         "csi?2J"}, // a C1 control, written as UTF-8
        {"raw\x9B"
         "2J",
         "raw?2J"}, // ... and as the bare byte an 8-bit terminal takes
        {"bad\xFF\xFE", "bad??"},
        {"cut\xC3", "cut?"},
        {"cut\xE2\x82z", "cut??z"},
        {"long\xC0\xAF", "long??"},
        {"surrogate\xED\xA0\x80", "surrogate???"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(printable_name(c.name), c.shown) << c.name;
}
} // namespace
