#include <gtest/gtest.h>

#include <deque>

#include "platform/end_of_input.h"
#include "platform/wait_policy.h"

namespace {
TEST(WaitPolicy, OnlyAPassWithoutKeyOrStepIsQuiet)
{
    struct Case {
        PassRecord pass;
        bool quiet;
    };
    const Case cases[] = {
        {{.poll_found_nothing = true}, true},
        {{.poll_found_nothing = true, .clock_read = true}, true},
        // A step was taken: its picture is drawn in the very next pass, not a tick later.
        {{.poll_found_nothing = true, .clock_read = true, .new_tick = true}, false},
        {{.poll_found_nothing = false}, false},
        {{.poll_found_nothing = false, .clock_read = true, .new_tick = true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pass_was_quiet(c.pass), c.quiet) << c.pass.poll_found_nothing << c.pass.clock_read << c.pass.new_tick;
}

TEST(WaitPolicy, RestStepsForWhatIsDue)
{
    struct Case {
        const char* what;
        RestView view;
        RestStep step;
    };
    const Case cases[] = {
        {"a key waits", {.keys_pending = true, .picture_stale = true, .input_can_wake = true}, {RestAction::stop}},
        {"the moving view's tick came",
         {.view_moving = true, .tick_changed = true, .input_can_wake = true},
         {RestAction::stop}},
        {"a new tick means nothing at rest", {.tick_changed = true, .input_can_wake = true}, {RestAction::wait, -1}},
        {"at rest: wait for input alone", {.input_can_wake = true}, {RestAction::wait, -1}},
        {"a changed picture and a refresh passed",
         {.picture_stale = true, .ms_until_refresh = 0, .input_can_wake = true},
         {RestAction::present}},
        {"a changed picture before the refresh",
         {.picture_stale = true, .ms_until_refresh = 7, .input_can_wake = true},
         {RestAction::wait, 7}},
        {"moving: until the next tick",
         {.view_moving = true, .ms_until_tick = 31, .input_can_wake = true},
         {RestAction::wait, 31}},
        {"moving with a changed picture: the sooner of the two",
         {.view_moving = true,
          .picture_stale = true,
          .ms_until_refresh = 9,
          .ms_until_tick = 31,
          .input_can_wake = true},
         {RestAction::wait, 9}},
        {"the tick sooner than the refresh",
         {.view_moving = true,
          .picture_stale = true,
          .ms_until_refresh = 12,
          .ms_until_tick = 4,
          .input_can_wake = true},
         {RestAction::wait, 4}},
        {"a save finished and the last picture is shown",
         {.input_can_wake = true, .state_saved = true},
         {RestAction::stop}},
        // The picture of the save before comes first, at its refresh; then the next save.
        {"a save finished before the last picture was shown",
         {.picture_stale = true, .ms_until_refresh = 5, .input_can_wake = true, .state_saved = true},
         {RestAction::wait, 5}},
        {"a save finished and a refresh passed",
         {.picture_stale = true, .ms_until_refresh = 0, .input_can_wake = true, .state_saved = true},
         {RestAction::present}},
        {"nothing could end the wait", {}, {RestAction::stop}},
        {"standard input ended during the rest", {.end_key_due = true, .input_can_wake = true}, {RestAction::stop}},
        {"a lone ESC waits for the rest of its sequence",
         {.ms_until_escape_flush = 40, .input_can_wake = true},
         {RestAction::wait, 40}},
        {"the lone ESC's wait is over: read again at once",
         {.ms_until_escape_flush = 0, .input_can_wake = true},
         {RestAction::wait, 0}},
        {"moving, and a lone ESC sooner than the tick",
         {.view_moving = true, .ms_until_tick = 50, .ms_until_escape_flush = 12, .input_can_wake = true},
         {RestAction::wait, 12}},
        {"nothing could wake it, but the tick will",
         {.view_moving = true, .ms_until_tick = 20},
         {RestAction::wait, 20}},
        // The terminal's keys cannot end the wait then; without a window nothing else could.
        {"in the background, nothing else to wait for",
         {.input_in_background = true},
         {RestAction::wait, background_look_ms}},
        {"in the background, the window open",
         {.input_can_wake = true, .input_in_background = true},
         {RestAction::wait, background_look_ms}},
        {"a changed title waits for its refresh", {.input_can_wake = true, .ms_until_title = 6}, {RestAction::wait, 6}},
        {"a changed title's refresh sooner than the tick",
         {.view_moving = true, .ms_until_tick = 30, .input_can_wake = true, .ms_until_title = 3},
         {RestAction::wait, 3}},
        {"a changed title, nothing else could wake it", {.ms_until_title = 9}, {RestAction::wait, 9}},
        {"fg gave the terminal back: take it at once",
         {.input_can_wake = true, .input_in_background = false, .input_to_take_back = true},
         {RestAction::stop}},
        {"in the background, the tick sooner",
         {.view_moving = true, .ms_until_tick = 30, .input_in_background = true},
         {RestAction::wait, 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(next_rest_step(c.view), c.step) << c.what;
}

// Only when the rest ends anyway may the host leave the picture uncompared: a new tick
// at rest, a finished save or a lone ESC still waits on what the window shows.
TEST(WaitPolicy, RestEndsWhateverThePictureOnlyForAKeyOrATickOfAMovingView)
{
    struct Case {
        const char* what;
        RestView view;
        bool ends;
    };
    const Case cases[] = {
        {"a key waits", {.keys_pending = true}, true},
        {"standard input ended", {.end_key_due = true}, true},
        {"the terminal to take back", {.input_to_take_back = true}, true},
        {"the moving view's tick came", {.view_moving = true, .tick_changed = true}, true},
        {"a new tick at rest", {.tick_changed = true}, false},
        {"moving, the tick not yet come", {.view_moving = true, .ms_until_tick = 20}, false},
        {"a save finished", {.state_saved = true}, false},
        {"a lone ESC waits", {.ms_until_escape_flush = 0}, false},
        {"a changed title waits", {.ms_until_title = 0}, false},
        {"at rest", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rest_ends_whatever_the_picture(c.view), c.ends) << c.what;
        if (!c.ends) continue;
        // Whatever the picture would have been, the step agrees.
        for (const bool stale : {false, true}) {
            RestView view = c.view;
            view.input_can_wake = true;
            view.picture_stale = stale;
            EXPECT_EQ(next_rest_step(view), RestStep{RestAction::stop}) << c.what << stale;
        }
    }
}

// Why the second: a wait for a fresh key first drains what is pending, and a drain ends
// at a poll that finds nothing. Handed out at that poll, the key would be drained with
// the rest and the wait after it would never end. The real host's discard takes no poll,
// so its wait sees the key one empty poll later; the test host's discard agrees with it.
TEST(EndOfInput, HandedOutOnceAtTheSecondEmptyPollAfterTheEnd)
{
    EndOfInput input;
    RawKey key{};
    EXPECT_FALSE(take_end_of_input_key(input, key)); // not ended yet
    EXPECT_FALSE(end_of_input_pending(input));
    input.ended = true;
    EXPECT_TRUE(end_of_input_pending(input));
    EXPECT_FALSE(take_end_of_input_key(input, key)); // the poll that drains a wait
    ASSERT_TRUE(take_end_of_input_key(input, key));
    EXPECT_EQ(key.char_code, 13);
    EXPECT_FALSE(end_of_input_pending(input));
    for (int poll = 0; poll < 5; ++poll) EXPECT_FALSE(take_end_of_input_key(input, key)) << poll;
}

TEST(EndOfInput, AWaitThatDrainsByPollingStillEnds)
{
    // A script's last keys, then its end; a poll takes a pending key, else the end's.
    for (std::size_t pending : {0u, 1u, 3u}) {
        std::deque<RawKey> keys(pending, RawKey{'x', 0});
        EndOfInput input{.ended = true};
        const auto poll = [&](RawKey& key) {
            if (keys.empty()) return take_end_of_input_key(input, key);
            key = keys.front();
            keys.pop_front();
            return true;
        };
        RawKey key{};
        while (poll(key)) {}
        bool ended = false;
        for (int tries = 0; tries < 3 && !ended; ++tries) ended = poll(key);
        EXPECT_TRUE(ended) << pending << " keys pending: the drain took the end's key";
        EXPECT_EQ(key.char_code, 13);
    }
}
} // namespace
