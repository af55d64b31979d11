/*
 * Checks the three decisions drawn from a view of standard input: whether the viewer may read it,
 * whether it is a terminal the shell holds while the viewer is in the background, and whether a
 * lent terminal given back must be taken back. An input that ended is never read, terminal or not.
 */
#include <gtest/gtest.h>

#include "platform/input_owner.h"

namespace {
TEST(InputOwner, StandardInputIsReadOnlyWhenItIsTheViewers)
{
    struct Case {
        const char* what;
        StandardInputView input;
        bool ours;
        bool in_background;
        bool to_take_back;
    };
    // Input that is no terminal is read whatever the foreground says; a terminal in the background
    // belongs to the shell, and only a lent terminal back in the foreground needs taking back.
    const Case cases[] = {
        {"a script's input", {.is_terminal = false}, true, false, false},
        {"a script's input, the viewer started with &",
         {.is_terminal = false, .in_foreground = false},
         true,
         false,
         false},
        {"a terminal in the foreground", {.is_terminal = true, .in_foreground = true}, true, false, false},
        {"a terminal in the background: the shell's",
         {.is_terminal = true, .in_foreground = false},
         false,
         true,
         false},
        {"a script's input that ended", {.is_terminal = false, .ended = true}, false, false, false},
        {"a terminal that hung up", {.is_terminal = true, .in_foreground = true, .ended = true}, false, false, false},
        {"a hung-up terminal in the background", {.is_terminal = true, .ended = true}, false, false, false},
        // bash's fg gives a running job its terminal without a signal, at any moment.
        {"given back by fg, still in the shell's settings",
         {.is_terminal = true, .in_foreground = true, .lent = true},
         true,
         false,
         true},
        {"lent, and still in the background", {.is_terminal = true, .lent = true}, false, true, false},
        {"lent, then hung up",
         {.is_terminal = true, .in_foreground = true, .ended = true, .lent = true},
         false,
         false,
         false},
    };
    // Every case checks all three answers at once, so for an ended input each of them must come
    // out false.
    for (const Case& c : cases) {
        EXPECT_EQ(standard_input_ours(c.input), c.ours) << c.what;
        EXPECT_EQ(standard_input_in_background(c.input), c.in_background) << c.what;
        EXPECT_EQ(standard_input_to_take_back(c.input), c.to_take_back) << c.what;
    }
}
} // namespace
