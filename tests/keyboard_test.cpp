#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/terminal_key_decoder.h"
#include "tests/test_host.h"

namespace {
std::vector<Key> decoded(std::string_view bytes)
{
    std::vector<Key> keys;
    for (RawKey raw : decode_terminal_bytes(bytes)) keys.push_back(decode_key(raw));
    return keys;
}

TEST(Keyboard, ExtendedKeysComeAsZeroAndScanCode)
{
    EXPECT_EQ(decode_key({0, 0x48}), Key("\0H", 2));
    EXPECT_EQ(decode_key({0xE0, 0x50}), Key("\0P", 2)) << "the cursor block's 0xE0 counts as extended";
    EXPECT_EQ(decode_key({27, 1}), Key("\x1b"));
    EXPECT_EQ(decode_key({' ', 0x39}), Key(" "));
    EXPECT_EQ(decode_key({'H', 0x23}), Key("H")) << "the letter alone is an ordinary key";
}

TEST(Keyboard, PollKeyNeverWaitsAndTakesEachKeyOnce)
{
    reset_test_host();
    EXPECT_EQ(poll_key(), "");
    test_host.keys = {keys::up, keys::esc};
    EXPECT_EQ(poll_key(), keys::up);
    EXPECT_EQ(poll_key(), keys::esc);
    EXPECT_EQ(poll_key(), "");
}

TEST(Keyboard, TerminalSequencesBecomeScanCodes)
{
    struct Case {
        std::string_view bytes;
        std::vector<Key> want;
    };
    const Case cases[] = {
        {"\x1b[A\x1b[B\x1b[D\x1b[C", {keys::up, keys::down, keys::left, keys::right}},
        {"\x1bOA\x1bOB\x1bOD\x1bOC", {keys::up, keys::down, keys::left, keys::right}}, // application mode
        {"\x1b[5~\x1b[6~", {keys::page_up, keys::page_down}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", {keys::home, keys::end, keys::home, keys::end}},
        {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {keys::home, keys::end, keys::home, keys::end}},
        {"\x1b[1;5A", {keys::up}},                                                    // with a modifier
        {"\x1bOP\x1b[15~\x1b[24~", {Key("\0;", 2), Key("\0?", 2), Key("\0\x86", 2)}}, // F1, F5, F12
        {"\x1b[[A", {Key("\0;", 2)}},                                                 // the Linux console's F1
        {"\x1b", {keys::esc}},
        {"\x1bx", {keys::esc, Key("x")}},
        {" H\r", {keys::space, Key("H"), Key("\r")}},
        {"\x1b[99~", {Key("\0\0", 2)}}, // unknown, but still a key press
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.bytes), c.want) << ::testing::PrintToString(std::string(c.bytes));
}
} // namespace
