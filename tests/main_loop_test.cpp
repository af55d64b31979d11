/*
 * Runs the viewer's start-up and main loop against the test host, feeding keys and clock readings
 * and checking the scroll position, the status row and the drawn view. The scroll steps at most
 * once per change of the clock reading, so tests set time_of_day_ms between runs to let a step
 * happen. Other tests cover floods of keys, which must neither starve drawing nor lose or reorder
 * keys, and the key waits, step messages and status row limits.
 */
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "core/drawing_turn.h"
#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "core/start_up.h"
#include "core/status_line.h"
#include "core/wait_key.h"
#include "import/block_loading.h"
#include "import/colour_import.h"
#include "platform/screen_memory.h"
#include "platform/text_output.h"
#include "render/overview.h"
#include "render/tile_image_cache.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// Writes a fresh save and starts the viewer before each test, and resets the host after it.
class MainLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tiles and cells that all differ, so a picture drawn wrong cannot pass for right.
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
    }
    // Clears the host so the window, console, keys and clock of one test never reach the next.
    void TearDown() override { reset_test_host(); }

    TemporaryDirectory directory;
};

TEST_F(MainLoop, BannerGoesToTheConsoleAndAKeyOpensTheScreen)
{
    // A fresh host, so start_up runs from its banner with no window open.
    reset_test_host();
    test_host.keys = {keys::nothing};
    // With only keys::nothing queued, start_up cannot get its key and the host throws HostIdle,
    // the window still closed.
    EXPECT_THROW(start_up(), HostIdle) << "waits for a key after the banner";
    EXPECT_FALSE(test_host.window_open);
    EXPECT_EQ(test_host.console,
              "Parvane - simple scrollable tilemap viewer\r\nQuenbrook (2001-05-03)\r\n\r\nKeys:\r\n"
              "  Up/Down     scroll vertically (press more for faster scroll)\r\n"
              "  Left/Right  scroll horizontally\r\n  Home/End    page horizontally\r\n"
              "  PgUp/PgDn   page vertically\r\n  Space       preview (thumbnail)\r\n  Esc         quit");
    run_start_up();
    EXPECT_TRUE(test_host.window_open);
    // After start-up every redraw flag is set, so the first pass draws everything.
    EXPECT_EQ(RedrawFlags, -1);
}

TEST_F(MainLoop, FirstPassDrawsEverythingAndPrintsTheReadout)
{
    // After start-up the status row still holds the last step's message.
    EXPECT_EQ(screen_text(25, 1, 12), "VRAM cached ");
    run_main_loop({});
    EXPECT_EQ(RedrawFlags, 0);
    // The readout " 39  236 " fills columns 1 to 9, so the "ed" of "VRAM cached" stays in columns
    // 10 and 11.
    EXPECT_EQ(screen_text(25, 1, 11), " 39  236 ed") << "the readout leaves the rest of the row";
    EXPECT_EQ(screen_view(), expected_view(39, 236));
}

TEST_F(MainLoop, ShorterReadoutLeavesTheTailOfTheLongerOne)
{
    // page_move takes row and column deltas, here the distances from the start to row 10, column
    // 100.
    page_move(static_cast<std::int16_t>(10 - scroll.top_row), static_cast<std::int16_t>(100 - scroll.left_col));
    run_main_loop({});
    EXPECT_EQ(screen_text(25, 1, 9), " 10  100 ");
    run_main_loop({keys::up, keys::left});
    test_host.time_of_day_ms = 1000;
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 9);
    EXPECT_EQ(scroll.left_col, 99);
    // " 9  99 " is two columns shorter than " 10  100 ", so the old "0 " stays in columns 8 and 9.
    EXPECT_EQ(screen_text(25, 1, 9), " 9  99 0 ");
}

TEST_F(MainLoop, OneScrollStepPerClockChange)
{
    run_main_loop({});
    // Three Downs raise the row velocity to 3, but the clock reading has not changed, so no step
    // is taken yet.
    run_main_loop({keys::down, keys::down, keys::down});
    EXPECT_EQ(scroll.row_velocity, 3);
    EXPECT_EQ(scroll.top_row, 39) << "the clock still reads 0, as at the start";

    test_host.time_of_day_ms = 60; // first tick
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 42);
    test_host.time_of_day_ms = 100; // same tick: no second step
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 42);
    // A later reading steps again, 42+3=45, and the picture and the readout follow.
    test_host.time_of_day_ms = 120;
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 45);
    EXPECT_EQ(scroll.drawn_top_row, 45) << "the picture caught up";
    EXPECT_EQ(screen_text(25, 1, 9), " 45  236 ");

    // Midnight: the reading falls from just under 86,400 back to 0, and that is a change too.
    test_host.time_of_day_ms = 86'399'990;
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 48);
    EXPECT_GT(last_clock, 86'399.0f);
    test_host.time_of_day_ms = 0;
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 51);
    EXPECT_EQ(last_clock, 0.0f);
}

TEST_F(MainLoop, HeldKeyStepsWhileKeysArriveAndThePictureCatchesUpAfter)
{
    run_main_loop({});
    const std::vector<std::uint8_t> first_picture = screen_view();
    test_host.ms_per_poll = 60; // a tick passes between passes
    test_host.keys = {keys::down, keys::down, keys::down, keys::down, keys::down, keys::down};
    // Each Down adds one to the velocity, which stops at 5, and each new tick steps by it:
    // 39+1=40, +2=42, +3=45, +4=49, +5=54, and the sixth Down leaves it at 5 for 59.
    for (std::int16_t want_row : {40, 42, 45, 49, 54, 59}) {
        main_loop_pass();
        EXPECT_EQ(scroll.top_row, want_row);
    }
    EXPECT_EQ(scroll.row_velocity, 5);
    // Keys a tick apart come slower than the display refreshes: each pass draws what the
    // steps before it left, the last step still to be drawn.
    EXPECT_EQ(scroll.drawn_top_row, 54);
    EXPECT_EQ(screen_view(), expected_view(54, 236));
    EXPECT_NE(screen_view(), first_picture);

    test_host.ms_per_poll = 0; // the same tick: no further step
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 59);
    EXPECT_EQ(screen_view(), expected_view(59, 236)) << "one incremental redraw of the whole difference";
}

// An input that never runs dry: mostly keys that do nothing, paging keys among them.
std::deque<Key> flood_with(const std::vector<std::pair<int, Key>>& keys_at, int length)
{
    // Fills length keys with "y", which does nothing, then puts each given key at its index; every
    // index must lie below length.
    std::deque<Key> flood(static_cast<std::size_t>(length), Key{"y"});
    for (const auto& [at, key] : keys_at) flood[static_cast<std::size_t>(at)] = key;
    return flood;
}

TEST_F(MainLoop, AFloodOfKeysLeavesDrawingItsTurn)
{
    struct Case {
        const char* what;
        std::int64_t ms_per_poll;
        int most_passes; // from the PgDn to its picture on the screen
    };
    // The allowed pass counts follow the drawing turn: with a frozen clock it may wait
    // keys_per_drawing_turn keys, with keys 1 ms apart drawing_turn_ms plus one passes, with keys
    // 4 ms apart 3 passes.
    const Case cases[] = {
        {"keys faster than the clock can tell apart", 0, keys_per_drawing_turn},
        {"keys a millisecond apart", 1, static_cast<int>(drawing_turn_ms) + 1},
        {"keys 4 ms apart", 4, 3},
    };
    for (const Case& c : cases) {
        run_start_up();
        run_main_loop({});
        const int news_calls_before = test_host.file_news_calls;
        test_host.ms_per_poll = c.ms_per_poll;
        test_host.keys = flood_with({{0, keys::page_down}}, 4000);
        int passes = 0;
        // PgDn from 39 lands on 63, one view of 24 rows on; the cap of 1000 passes makes a picture
        // that is never drawn fail instead of hang.
        while (screen_view() != expected_view(63, 236) && passes < 1000) {
            main_loop_pass();
            ++passes;
        }
        EXPECT_LE(passes, c.most_passes) << c.what;
        EXPECT_EQ(screen_text(25, 1, 8), " 63  236") << c.what << ": the readout too";
        EXPECT_GT(test_host.file_news_calls, news_calls_before) << c.what << ": the followed file is looked at";
        // More than 3000 of the 4000 keys still wait, so the picture came while the flood was
        // still running, not after it ran dry.
        EXPECT_GT(test_host.keys.size(), 3000u) << c.what << ": the flood goes on";
    }
}

TEST_F(MainLoop, AFloodLosesNoKeyAndKeepsTheirOrder)
{
    // Taken in order these pages end at row 48, the top limit touched on the way; a key
    // lost or two different ones swapped end elsewhere.
    const std::vector<std::pair<int, Key>> pages = {
        {3, keys::page_down},  {40, keys::page_up},    {41, keys::page_up},    {90, keys::page_up},
        {91, keys::page_down}, {200, keys::end},       {201, keys::home},      {333, keys::home},
        {500, keys::end},      {777, keys::page_down}, {778, keys::page_down}, {901, keys::page_up},
    };
    // Keys 1 ms apart, so the clock moves during the flood as well.
    test_host.ms_per_poll = 1;
    run_main_loop(flood_with(pages, 1000));
    // Rows 39, 63, 39, 15, 0, 24, 48, 72, 48; columns 236, 276, 236, 196, 236.
    EXPECT_EQ(scroll.top_row, 48);
    EXPECT_EQ(scroll.left_col, 236);
    EXPECT_EQ(screen_view(), expected_view(48, 236));
}

TEST_F(MainLoop, FirstPressFromRestMovesAtOnceUnlessTheTickWasUsed)
{
    // A reading of 5000 fixed before the first key, so the idle passes settle the clock first.
    test_host.time_of_day_ms = 5000;
    run_main_loop({}); // idle passes at this reading take no step and leave last_clock alone
    test_host.keys = {keys::right};
    main_loop_pass();
    // From rest the first press steps in the very pass that takes it, without waiting for a clock
    // change.
    EXPECT_EQ(scroll.left_col, 237) << "the pass that took the key";
    run_main_loop({keys::left}); // stops the axis
    // The second Left sets a new motion, but the clock has not changed since the last step, so the
    // step waits for the reading of 5100.
    run_main_loop({keys::left}); // same tick as the last step
    EXPECT_EQ(scroll.left_col, 237);
    test_host.time_of_day_ms = 5100;
    run_main_loop({});
    EXPECT_EQ(scroll.left_col, 236);
}

TEST_F(MainLoop, KeysOutsideTheTableDoNothingAndScrollingGoesOn)
{
    test_host.time_of_day_ms = 1000;
    run_main_loop({keys::down});
    const std::int16_t row = scroll.top_row;
    // Letters that share bytes with extended keys, Enter and extended keys with no binding change
    // neither the velocities nor the position.
    run_main_loop({Key("H"), Key("P"), Key("\r"), Key("\0;", 2), Key("\0\x85", 2)});
    EXPECT_EQ(scroll.row_velocity, 1);
    EXPECT_EQ(scroll.col_velocity, 0);
    EXPECT_EQ(scroll.top_row, row);
    test_host.time_of_day_ms = 1100;
    // At the new reading the Down's velocity steps the row once more, while Left sets only the
    // column's velocity and steps it to 235.
    run_main_loop({keys::left});
    EXPECT_EQ(scroll.row_velocity, 1) << "Left changes only the horizontal axis";
    EXPECT_EQ(scroll.col_velocity, -1);
    EXPECT_EQ(scroll.top_row, row + 1);
    EXPECT_EQ(scroll.left_col, 235);
}

TEST_F(MainLoop, PagingKeysMoveByAViewAndStop)
{
    // A page moves 24 rows or 40 columns: the second PgDn stops at 78 instead of 63+24=87, End
    // twice goes 236 to 276 to 316, then PgUp gives 54 and Home 276.
    run_main_loop({keys::page_down});
    EXPECT_EQ(scroll.top_row, 63);
    run_main_loop({keys::page_down, keys::end, keys::end});
    EXPECT_EQ(scroll.top_row, 78);
    EXPECT_EQ(scroll.left_col, 316);
    run_main_loop({keys::page_up, keys::home});
    EXPECT_EQ(scroll.top_row, 54);
    EXPECT_EQ(scroll.left_col, 276);
}

TEST_F(MainLoop, EscEndsAtOnceWithStatusZero)
{
    test_host.time_of_day_ms = 1000;
    run_main_loop({keys::down});
    const std::int16_t row = scroll.top_row;
    // The clock changes together with the Esc, so a step would be due; the row must still not
    // move.
    test_host.time_of_day_ms = 2000;
    test_host.keys = {keys::esc};
    // main_loop never returns: Esc ends it by throwing ProgramEnded with the exit status.
    try {
        main_loop();
        FAIL() << "main_loop returned";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(scroll.top_row, row) << "no step after Esc";
    EXPECT_FALSE(test_host.window_open);
    EXPECT_EQ(test_host.console, "") << "the console is left empty";
}

TEST_F(MainLoop, SpaceShowsTheOverviewThenRedrawsWithBothAxesStopped)
{
    test_host.time_of_day_ms = 1000;
    run_main_loop({keys::down, keys::right});
    test_host.time_of_day_ms = 2000;
    // A step taken but not shown before Space: the full redraw shows it.
    run_main_loop({keys::down, keys::space, keys::nothing, Key("k")});
    // After the overview both velocities are zero and the full redraw leaves no flag set.
    EXPECT_EQ(scroll.row_velocity, 0);
    EXPECT_EQ(scroll.col_velocity, 0);
    EXPECT_EQ(scroll.drawn_top_row, scroll.top_row);
    EXPECT_EQ(scroll.drawn_left_col, scroll.left_col);
    EXPECT_EQ(RedrawFlags, 0);
    EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col));
}

TEST_F(MainLoop, WaitKeyDiscardsEarlierKeysAndSwallowsTheNewOne)
{
    // Esc and Space typed before the wait, n typed during it.
    const int now = test_host.polls;
    // Each entry pairs a poll count with the key that arrives then: Esc and Space before the wait
    // begins, n one poll into it.
    test_host.typed = {{now, keys::esc}, {now, keys::space}, {now + 1, Key("n")}};
    test_host.keys = {keys::nothing, keys::down};
    wait_key();
    EXPECT_TRUE(test_host.typed.empty());
    EXPECT_EQ(test_host.keys, std::deque<Key>{keys::down}) << "the key after the fresh one is left for the main loop";
}

TEST_F(MainLoop, WaitKeyKeepsAScriptsKeysSentAhead)
{
    // A script's keys are all there before any wait; the first of them ends it.
    test_host.keys = {Key("n"), keys::down, keys::esc};
    // A script's keys are not discarded: n ends the wait, and Down and Esc stay queued.
    wait_key();
    EXPECT_EQ(test_host.keys, (std::deque<Key>{keys::down, keys::esc}));
}

TEST_F(MainLoop, EachStepLeavesItsMessageOnTheStatusRow)
{
    struct Case {
        const char* step;
        void (*run)();
        std::string message;
    };
    // Each step's own message stays on row 25, padded with blanks out to column 39.
    const Case cases[] = {
        {"load_map", load_map, "Tilemap loaded"},
        {"build_tile_image_cache", build_tile_image_cache, "VRAM cached"},
        {"build_tile_colour_table", build_tile_colour_table, "Calculating tile color map..."},
    };
    for (const Case& c : cases) {
        status_line(""); // a step that prints nothing leaves the row blank
        c.run();
        EXPECT_EQ(screen_text(25, 1, 39), c.message + std::string(39 - c.message.size(), ' ')) << c.step;
    }
}

TEST_F(MainLoop, StatusLineKeepsToColumns1To39)
{
    // A mark at column 40 shows that status_line writes only columns 1 to 39: 45 x's are cut at
    // 39, a blank message clears the same span, and the text cursor is left at column 40.
    locate_text(25, 40);
    print_text("#", false);
    status_line(std::string(45, 'x'));
    EXPECT_EQ(screen_text(25, 1, 40), std::string(39, 'x') + "#");
    status_line("");
    EXPECT_EQ(screen_text(25, 1, 40), std::string(39, ' ') + "#");
    EXPECT_EQ(text_state.column, 40);
}
} // namespace
