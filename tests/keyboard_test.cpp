#include <gtest/gtest.h>

#include "platform/key_queues.h"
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

// The keys a script's bytes bring through standard input's queue, read in pieces of the
// given size (0: all at once), taken in turns with the window's keys.
std::vector<Key> through_the_queues(std::string_view script, const std::deque<RawKey>& window, std::size_t piece)
{
    TerminalKeyDecoder decoder;
    KeyQueues queues{window, {}, true, true};
    for (std::size_t at = 0; at < script.size(); at += piece == 0 ? script.size() : piece)
        for (RawKey raw : feed_terminal_bytes(decoder, script.substr(at, piece == 0 ? script.size() : piece), 0))
            queues.input.push_back(raw);
    for (RawKey raw : flush_terminal_keys(decoder)) queues.input.push_back(raw);
    std::vector<Key> keys;
    RawKey raw{};
    while (take_next_key(queues, raw)) keys.push_back(decode_key(raw));
    return keys;
}

TEST(Keyboard, LettersStayApartFromTheExtendedKeysThatShareThem)
{
    // Right is "\0M", PgDn "\0Q", Up "\0H", Down "\0P", Left "\0K", End "\0O", Home "\0G",
    // PgUp "\0I": the letters alone are other keys.
    struct Case {
        std::string_view script;
        std::deque<RawKey> window;
        std::vector<Key> want;
    };
    const Case cases[] = {
        {"M", {}, {Key("M")}},
        {"\x1b[C", {}, {keys::right}},
        {"M\x1b[CN", {}, {Key("M"), keys::right, Key("N")}},
        {"\x1b[6~Q\x1b[AH\x1b[BP\x1b[DK",
         {},
         {keys::page_down, Key("Q"), keys::up, Key("H"), keys::down, Key("P"), keys::left, Key("K")}},
        {"\x1b[FO\x1b[HG\x1b[5~I", {}, {keys::end, Key("O"), keys::home, Key("G"), keys::page_up, Key("I")}},
        {"\x1bOM", {}, {Key("\r")}},                                  // the keypad's Enter, not Right
        {std::string_view("\0M", 2), {}, {Key("\0\0", 2), Key("M")}}, // a script's NUL byte is no prefix
        // The window's keys between a script's: each queue entry stays one key.
        {"MN",
         {{cursor_block, scan::right}, {'M', 0}, {0, scan::page_down}},
         {Key("M"), keys::right, Key("N"), Key("M"), keys::page_down}},
        {"\x1b[C\x1b[6~", {{'N', 0}, {'Q', 0}}, {keys::right, Key("N"), keys::page_down, Key("Q")}},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(std::string(c.script));
        for (std::size_t piece : {0, 1, 2})
            EXPECT_EQ(through_the_queues(c.script, c.window, piece), c.want) << shown << " in pieces of " << piece;
    }
}
} // namespace
