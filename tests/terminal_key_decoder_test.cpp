/*
 * Tests that the terminal key decoder gives the same keys however a byte stream is cut into reads,
 * and that it holds an unfinished escape sequence until more bytes or a flush hand it out.
 * read_in_pieces feeds a fresh decoder one piece per read and then flushes; its result is compared
 * with decode_terminal_bytes on the whole stream. Other tests check the PC key code of each
 * sequence, the pending flag, the lone-escape wait measured from the last bytes, and the bound on
 * held bytes.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/terminal_key_decoder.h"
#include "tests/test_host.h"

namespace {
// Turns the decoder's raw keys into Key values, so results compare directly with the keys::
// constants and Key literals.
std::vector<Key> as_keys(const std::vector<RawKey>& raw)
{
    std::vector<Key> keys;
    for (RawKey r : raw) keys.push_back(decode_key(r));
    return keys;
}

// The keys of the stream read in the given pieces, one read after another, then the end.
std::vector<Key> read_in_pieces(const std::vector<std::string_view>& pieces)
{
    // A fresh decoder for each call, so bytes held from one stream never reach the next.
    TerminalKeyDecoder decoder;
    std::vector<Key> keys;
    for (std::string_view piece : pieces) {
        // Every read is stamped at time 0, so the lone-escape timing plays no part in these
        // comparisons.
        const std::vector<Key> got = as_keys(feed_terminal_bytes(decoder, piece, 0));
        keys.insert(keys.end(), got.begin(), got.end());
    }
    // The flush hands out whatever the last piece left held, e.g. a trailing ESC as Esc; the
    // whole-stream decode must end the same way.
    const std::vector<Key> rest = as_keys(flush_terminal_keys(decoder));
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// What a flush gives for an unfinished sequence such as "\x1b[" or "\x1bO", per the cases below.
const Key unknown{"\0\0", 2};
const Key f1{"\0;", 2};

// Streams with every kind of sequence, their ends and their neighbours.
const std::string_view streams[] = {
    "\x1b[A\x1b[B\x1b[D\x1b[C",
    "\x1bOA\x1bOB x\x1bOD",
    "\x1b[5~\x1b[6~\x1b[6~",
    "\x1b[1;5A\x1b[15~\x1b[24~q",
    "\x1b[[A\x1b[[E\x1b[[Z",
    "\x1b\x1b\x1b[A\x1bx\x1b",
    "a\x1b[99~b\x1b[",
    "\x1b[\x1b[A\x1bO\x1bO",
    "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14H\x1b[6~",
};

TEST(TerminalKeyDecoder, ASplitAnywhereGivesTheKeysOfTheWholeStream)
{
    for (std::string_view stream : streams) {
        const std::vector<Key> whole = as_keys(decode_terminal_bytes(stream));
        // first runs to stream.size() inclusive, so an empty first or last piece is tried too.
        for (std::size_t first = 0; first <= stream.size(); ++first) {
            EXPECT_EQ(read_in_pieces({stream.substr(0, first), stream.substr(first)}), whole)
                << ::testing::PrintToString(std::string(stream)) << " split at " << first;
            // second starts at first, so the middle piece may be empty; an empty read must change
            // nothing.
            for (std::size_t second = first; second <= stream.size(); ++second)
                EXPECT_EQ(read_in_pieces(
                              {stream.substr(0, first), stream.substr(first, second - first), stream.substr(second)}),
                          whole)
                    << ::testing::PrintToString(std::string(stream)) << " split at " << first << " and " << second;
        }
        // One byte per read splits every sequence at each of its bytes.
        std::vector<std::string_view> bytes;
        for (std::size_t i = 0; i < stream.size(); ++i) bytes.push_back(stream.substr(i, 1));
        EXPECT_EQ(read_in_pieces(bytes), whole) << ::testing::PrintToString(std::string(stream)) << " a byte a read";
    }
}

TEST(TerminalKeyDecoder, AnUnfinishedSequenceWaitsForTheNextReadOrTheFlush)
{
    struct Case {
        std::string_view read;
        std::vector<Key> keys_now;     // from the read alone
        std::vector<Key> when_flushed; // when nothing more comes
    };
    const Case cases[] = {
        {"\x1b", {}, {keys::esc}},
        {"x\x1b", {Key("x")}, {keys::esc}},
        {"\x1b[A\x1b", {keys::up}, {keys::esc}},
        {"\x1b[", {}, {unknown}},
        {"\x1bO", {}, {unknown}},
        {"\x1b[[", {}, {unknown}},
        {"\x1b[6", {}, {unknown}},
        {"\x1b[1;5", {}, {unknown}},
        {"\x1b[A", {keys::up}, {}},
        {"\x1bx", {keys::esc, Key("x")}, {}}, // no sequence starts with x: Esc at once
    };
    for (const Case& c : cases) {
        TerminalKeyDecoder decoder;
        const std::string shown = ::testing::PrintToString(std::string(c.read));
        EXPECT_EQ(as_keys(feed_terminal_bytes(decoder, c.read, 0)), c.keys_now) << shown;
        // A sequence is pending exactly when a flush would have something to hand out, so the flag
        // and the when_flushed column must agree.
        EXPECT_EQ(terminal_sequence_pending(decoder), !c.when_flushed.empty()) << shown;
        EXPECT_EQ(as_keys(flush_terminal_keys(decoder)), c.when_flushed) << shown;
        EXPECT_FALSE(terminal_sequence_pending(decoder)) << shown;
        // The first flush empties the decoder, so a second one gives no keys.
        EXPECT_EQ(as_keys(flush_terminal_keys(decoder)), std::vector<Key>{}) << shown << " flushed twice";
    }
}

// Raw numbers are compared here rather than keys:: constants. A lone "\x1b" decoded whole comes
// out as char code 27, and an unassigned number such as "\x1b[16~" comes out as 0, 0.
TEST(TerminalKeyDecoder, EachSequenceIsItsPcKey)
{
    // The PC keyboard's own numbers, written out here so a wrong name in the decoder shows.
    // F1 comes as terminals send it: xterm's, screen's and vt100's SS3 form (terminfo's
    // kf1), rxvt's, the Linux console's, and xterm's with Shift. The keypad in application
    // mode sends SS3 too: its Enter is Enter, not the Right arrow's "\0M".
    struct Case {
        std::string_view bytes;
        std::uint8_t char_code, scan_code;
    };
    const Case cases[] = {
        {"\x1b[A", 0, 0x48},   {"\x1b[B", 0, 0x50},   {"\x1b[C", 0, 0x4D},    {"\x1b[D", 0, 0x4B},
        {"\x1bOE", 0, 0x4C},   {"\x1b[H", 0, 0x47},   {"\x1b[F", 0, 0x4F},    {"\x1b[1~", 0, 0x47},
        {"\x1b[7~", 0, 0x47},  {"\x1b[4~", 0, 0x4F},  {"\x1b[8~", 0, 0x4F},   {"\x1b[2~", 0, 0x52},
        {"\x1b[3~", 0, 0x53},  {"\x1b[5~", 0, 0x49},  {"\x1b[6~", 0, 0x51},   {"\x1bOP", 0, 0x3B},
        {"\x1bOQ", 0, 0x3C},   {"\x1bOR", 0, 0x3D},   {"\x1bOS", 0, 0x3E},    {"\x1b[[A", 0, 0x3B},
        {"\x1b[[E", 0, 0x3F},  {"\x1b[11~", 0, 0x3B}, {"\x1b[14~", 0, 0x3E},  {"\x1b[15~", 0, 0x3F},
        {"\x1b[17~", 0, 0x40}, {"\x1b[21~", 0, 0x44}, {"\x1b[23~", 0, 0x85},  {"\x1b[24~", 0, 0x86},
        {"\x1b", 27, 0},       {"\x1b[16~", 0, 0},    {"\x1b[1;2P", 0, 0x3B}, {"\x1b[12~", 0, 0x3C},
        {"\x1b[13~", 0, 0x3D}, {"\x1b[[B", 0, 0x3C},  {"\x1b[[C", 0, 0x3D},   {"\x1b[[D", 0, 0x3E},
        {"\x1b[18~", 0, 0x41}, {"\x1b[19~", 0, 0x42}, {"\x1b[20~", 0, 0x43},  {"\x1b[15;5~", 0, 0x3F},
        {"\x1bOM", 13, 0x1C},  {"\x1bOk", '+', 0},    {"\x1bOm", '-', 0},     {"\x1bOX", '=', 0},
        {"\x1bOl", ',', 0},    {"\x1bOp", '0', 0},    {"\x1bOy", '9', 0},     {"\x1bOn", '.', 0},
        {"\x1bOj", '*', 0},    {"\x1bOo", '/', 0},
    };
    for (const Case& c : cases) {
        const std::vector<RawKey> keys = decode_terminal_bytes(c.bytes);
        const std::string shown = ::testing::PrintToString(std::string(c.bytes));
        // ASSERT stops the case before keys[0] is read from an empty result; each sequence must
        // give exactly one key.
        ASSERT_EQ(keys.size(), 1u) << shown;
        EXPECT_EQ(keys[0].char_code, c.char_code) << shown;
        EXPECT_EQ(keys[0].scan_code, c.scan_code) << shown;
    }
}

// 86 sequences of 3 bytes are 258 bytes. The first 256 bytes hold 85 whole sequences (255 bytes)
// plus the ESC of the 86th.
TEST(TerminalKeyDecoder, ASequenceFloodInFullReadsLosesNoKey)
{
    // 86 Up keys in one write, read 256 bytes at a time: the first read ends after the ESC of the 86th.
    std::string flood;
    for (int i = 0; i < 86; ++i) flood += "\x1b[A";
    TerminalKeyDecoder decoder;
    std::vector<Key> keys = as_keys(feed_terminal_bytes(decoder, std::string_view(flood).substr(0, 256), 0));
    EXPECT_EQ(keys, std::vector<Key>(85, keys::up));
    EXPECT_TRUE(terminal_sequence_pending(decoder));
    // The remaining "[A", read at time 1, completes the held ESC into the 86th Up.
    const std::vector<Key> rest = as_keys(feed_terminal_bytes(decoder, std::string_view(flood).substr(256), 1));
    keys.insert(keys.end(), rest.begin(), rest.end());
    EXPECT_EQ(keys, std::vector<Key>(86, keys::up));
    EXPECT_FALSE(terminal_sequence_pending(decoder));
}

// split runs from 1 to 3, so neither piece is empty; the second read's later time must not break
// the sequence.
TEST(TerminalKeyDecoder, PageDownSplitAnywhereIsOnePageDown)
{
    const std::string_view page_down = "\x1b[6~";
    for (std::size_t split = 1; split < page_down.size(); ++split) {
        TerminalKeyDecoder decoder;
        EXPECT_EQ(as_keys(feed_terminal_bytes(decoder, page_down.substr(0, split), 0)), std::vector<Key>{}) << split;
        EXPECT_EQ(as_keys(feed_terminal_bytes(decoder, page_down.substr(split), 5)), std::vector<Key>{keys::page_down})
            << split;
        EXPECT_FALSE(terminal_sequence_pending(decoder)) << split;
    }
}

// The wait is -1 when nothing is held. Otherwise it counts down lone_escape_ms from the last read
// that brought bytes and stops at 0. ESC at 1000 and "[" at 1030 leave 30 ms at 1000 +
// lone_escape_ms; an empty read at 1030 does not restart it.
TEST(TerminalKeyDecoder, TheLoneEscapeWaitRunsFromTheLastBytes)
{
    struct Case {
        std::vector<std::pair<std::string_view, std::int64_t>> reads; // bytes and when they came
        std::int64_t now_ms;
        std::int64_t wait_ms;
    };
    const Case cases[] = {
        {{}, 1000, -1},
        {{{"\x1b[A", 1000}}, 1000, -1},
        {{{"\x1b", 1000}}, 1000, lone_escape_ms},
        {{{"\x1b", 1000}}, 1000 + lone_escape_ms - 1, 1},
        {{{"\x1b", 1000}}, 1000 + lone_escape_ms, 0},
        {{{"\x1b", 1000}}, 5000, 0},
        {{{"\x1b", 1000}, {"[", 1030}}, 1000 + lone_escape_ms, 30},
        {{{"\x1b", 1000}, {"", 1030}}, 1000 + lone_escape_ms, 0}, // an empty read brings nothing
    };
    for (const Case& c : cases) {
        TerminalKeyDecoder decoder;
        for (const auto& [bytes, at_ms] : c.reads) feed_terminal_bytes(decoder, bytes, at_ms);
        EXPECT_EQ(lone_escape_wait_ms(decoder, c.now_ms), c.wait_ms) << "at " << c.now_ms;
    }
}

TEST(TerminalKeyDecoder, BytesThatNeverFinishASequenceDoNotPileUp)
{
    // ESC, '[' and 100 '1' bytes: 102 bytes that never end a sequence.
    const std::string endless = "\x1b[" + std::string(100, '1');
    TerminalKeyDecoder decoder;
    std::vector<Key> keys;
    for (char byte : endless) {
        const std::vector<Key> got = as_keys(feed_terminal_bytes(decoder, std::string_view(&byte, 1), 0));
        keys.insert(keys.end(), got.begin(), got.end());
        // The held bytes stay below the bound after every byte.
        EXPECT_LT(decoder.pending.size(), longest_sequence_bytes);
    }
    std::vector<Key> want{unknown};
    // When the bound is reached the held bytes become one unknown key, and each later '1' passes
    // as its own key. That gives 1 + 102 - longest_sequence_bytes keys in all.
    want.resize(1 + endless.size() - longest_sequence_bytes, Key("1"));
    EXPECT_EQ(keys, want);
    // A whole-stream decode must bound the held bytes the same way.
    EXPECT_EQ(as_keys(decode_terminal_bytes(endless)), want);
}
} // namespace
