/*
 * Checks how keys from the window and from standard input share one stream: takes alternate
 * between the two queues, a turn that finds its queue empty passes to the other, standard input is
 * read only while its queue has room, and a wait drops typed-ahead keys but keeps a script's.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/key_queues.h"

namespace {
// Keys named by one letter each: the char code is the letter.
std::deque<RawKey> raw_keys(std::string_view letters)
{
    // Scan code 0, so each letter stays an ordinary key.
    std::deque<RawKey> keys;
    for (char letter : letters) keys.push_back({static_cast<std::uint8_t>(letter), 0});
    return keys;
}

// Takes keys until take_next_key reports nothing left, turning each char code back into its
// letter.
std::string take_all(KeyQueues& queues)
{
    std::string taken;
    RawKey key{};
    while (take_next_key(queues, key)) taken += static_cast<char>(key.char_code);
    return taken;
}

TEST(KeyQueues, TheWindowAndStandardInputTakeTurns)
{
    struct Case {
        const char* what;
        const char* window;
        const char* input;
        bool input_turn;
        const char* taken;
    };
    // The turn flips at each take, so while both queues hold keys neither runs more than one key
    // ahead; once one empties, the other's keys come one per take in order.
    const Case cases[] = {
        {"nothing", "", "", false, ""},
        {"the window alone", "abc", "", false, "abc"},
        {"standard input alone", "", "123", true, "123"},
        {"both, the window's turn", "abc", "123", false, "a1b2c3"},
        {"both, standard input's turn", "abc", "123", true, "1a2b3c"},
        {"a flood on standard input holds back no window key", "ab", "123456", false, "a1b23456"},
        {"a window flood holds back no key of standard input", "abcdef", "1", true, "1abcdef"},
    };
    for (const Case& c : cases) {
        // The braces give the window's keys, standard input's keys, whether standard input is a
        // script, and whether standard input has the first turn.
        KeyQueues queues{raw_keys(c.window), raw_keys(c.input), false, c.input_turn};
        EXPECT_EQ(take_all(queues), c.taken) << c.what;
        EXPECT_FALSE(keys_pending(queues)) << c.what;
    }
}

TEST(KeyQueues, TheTurnPassesOnAtEveryTakeEvenWhenOneQueueIsEmpty)
{
    KeyQueues queues{raw_keys("a"), {}, false, false};
    EXPECT_EQ(take_all(queues), "a");
    // Two takes so far (one found nothing): the window's turn again.
    queues.window = raw_keys("bc");
    queues.input = raw_keys("1");
    EXPECT_EQ(take_all(queues), "b1c");
}

TEST(KeyQueues, StandardInputIsReadOnlyWhileItsQueueHasRoom)
{
    struct Case {
        std::size_t held;
        bool room;
    };
    // Room ends exactly at input_queue_room keys held; one fewer still leaves room.
    const Case cases[] = {
        {0, true}, {1, true}, {input_queue_room - 1, true}, {input_queue_room, false}, {input_queue_room + 10, false}};
    for (const Case& c : cases) {
        KeyQueues queues;
        queues.input.assign(c.held, RawKey{'x', 0});
        queues.window.assign(100, RawKey{'w', 0}); // the window's keys do not count
        EXPECT_EQ(input_has_room(queues), c.room) << c.held << " keys held";
    }
}

TEST(KeyQueues, AWaitDropsWhatAPersonTypedAheadButNeverAScriptsKeys)
{
    struct Case {
        const char* what;
        bool input_is_script;
        const char* window_left;
        const char* input_left;
    };
    const Case cases[] = {
        {"standard input is a script", true, "", "123"},
        {"standard input is a terminal", false, "", ""},
    };
    for (const Case& c : cases) {
        // Both queues hold keys before the wait; the window's keys go either way, and standard
        // input's stay only when it is a script.
        KeyQueues queues{raw_keys("ab"), raw_keys("123"), c.input_is_script, false};
        discard_typed_ahead(queues);
        EXPECT_EQ(queues.window.size(), std::string_view(c.window_left).size()) << c.what;
        // Takes what is left of standard input alone, on its turn, to read it back as letters.
        KeyQueues left{{}, queues.input, c.input_is_script, true};
        EXPECT_EQ(take_all(left), c.input_left) << c.what;
    }
}
} // namespace
