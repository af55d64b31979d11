/*
 * Tests how the viewer follows its save-state file. On news that a writer finished, it reads the
 * file again, stops any scroll, and redraws at the same position a fresh start on that file would.
 * Reads that fail keep the picture and put one note on the status row, which the next key blanks.
 * The Follow tests drive run_main_loop through the test host, feeding it file news with add_news,
 * keys, pointer moves and clock ticks, and compare Shown pictures. The rules beneath are checked
 * on their own: state_read_of_open_error, after_read, read_due and kept_message.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/main_loop.h"
#include "core/reload_rule.h"
#include "core/scroll_model.h"
#include "core/start_up.h"
#include "core/state_follow.h"
#include "core/status_note.h"
#include "import/colour_import.h"
#include "platform/display.h"
#include "render/overview.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// saved sets both flags, a finished write; writing sets only one, a write still open.
constexpr FileNews saved{true, true};
constexpr FileNews writing{false, true};

// Another state whose map, tiles and palette all differ from the patterned one.
SaveState second_save_state()
{
    SaveState state;
    state.vram.resize(32768);
    for (int t = 0; t < 256; ++t)
        for (int p = 0; p < 64; ++p)
            state.vram[128 * t + 2 * p + 1] = static_cast<std::uint8_t>(1 + (t * 13 + p * 5) % 200);
    for (int r = 0; r < 102; ++r)
        for (int c = 0; c < 512; ++c) state.set_cell(r, c, static_cast<std::uint8_t>(r * 7 + c * 3));
    state.colours.resize(256);
    for (int n = 0; n < 256; ++n) state.colours[n] = static_cast<std::uint16_t>(n * 0x0421 + 0x1234);
    return state;
}

// What the screen shows, to compare a picture after a reload with a fresh start's.
struct Shown {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> registers;
    std::int16_t text_colour;
    bool operator==(const Shown&) const = default;
};

Shown shown_now()
{
    // Holds the whole screen's pixels, every colour register as red, green and blue in turn, and
    // the text colour; the defaulted == compares all three.
    Shown shown{{ScreenPixels, ScreenPixels + screen_width * screen_height}, {}, text_colour};
    for (const ColourRegister& r : ColourRegisters)
        shown.registers.insert(shown.registers.end(), {r.red, r.green, r.blue});
    return shown;
}

constexpr std::int16_t moved_row = 51, moved_col = 300;

void move_away()
{
    // Steps by the difference from wherever the scroll is, so the same call reaches 51, 300 from
    // any start. The pass after it draws the moved view.
    page_move(static_cast<std::int16_t>(moved_row - scroll.top_row),
              static_cast<std::int16_t>(moved_col - scroll.left_col));
    run_main_loop({});
}

// A fresh run on the file as it is now, at the moved position, its first picture drawn.
Shown fresh_start_picture()
{
    // run_start_up reads som.zs4 as it is now, so this is what the current file gives with no
    // earlier state behind it.
    run_start_up();
    move_away();
    return shown_now();
}

class Follow : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
        move_away();
    }
    void TearDown() override { reset_test_host(); }

    TemporaryDirectory directory;
};

TEST_F(Follow, TheStartFollowsTheFileAsNamedAndTitlesTheWindow)
{
    EXPECT_EQ(test_host.followed, "som.zs4");
    EXPECT_EQ(test_host.window_title, "Parvane - som.zs4");

    std::filesystem::create_directory("my saves");
    write_file("my saves/game 2.zs4", second_save_state().bytes());
    reset_test_host();
    test_host.keys = {keys::nothing, Key("x")};
    // The followed path is kept as given, while the window title carries only the file's own name.
    start_up({.state = "my saves/game 2.zs4"});
    EXPECT_EQ(test_host.followed, "my saves/game 2.zs4");
    EXPECT_EQ(test_host.window_title, "Parvane - game 2.zs4");

    reset_test_host();
    test_host.keys = {keys::nothing, Key("x")};
    start_up({.state = "som.zs4", .follow = false});
    EXPECT_EQ(test_host.followed, "") << "--no-follow";
}

TEST_F(Follow, ANewStateIsDrawnAtTheSamePlaceAsAFreshStartWouldDrawIt)
{
    // A velocity set before the save arrives shows that the reload zeroes it rather than letting
    // the next pass move.
    nudge_velocity(Axis::rows, +1);
    write_file("som.zs4", second_save_state().bytes());
    add_news(saved);
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, moved_row);
    EXPECT_EQ(scroll.left_col, moved_col);
    EXPECT_EQ(scroll.row_velocity, 0) << "a reload stops the scrolling";
    EXPECT_EQ(screen_text(25, 1, 12), " 51  300 ed ") << "\"VRAM cached\", then the readout over it";
    // A key takes away the outlines of the cells the save changed, and its note.
    run_main_loop({Key("x")});
    const Shown reloaded = shown_now();

    // fresh_start_picture restarts on the file as now written, so both pictures come from the
    // second state at 51, 300.
    const Shown fresh = fresh_start_picture();
    EXPECT_EQ(screen_text(25, 1, 12), " 51  300 ed ");
    EXPECT_TRUE(reloaded == fresh) << "pixels, colour registers or text colour differ from a fresh start";
}

TEST_F(Follow, ASaveStopsAScrollOnEitherAxisInTheMapViewAndTheOverview)
{
    struct Case {
        const char* what;
        Key key;
        bool in_overview;
    };
    const Case cases[] = {
        {"down", keys::down, false},
        {"up", keys::up, false},
        {"right", keys::right, false},
        {"left", keys::left, false},
        {"right, saved while the overview shows", keys::right, true},
        {"down, saved while the overview shows", keys::down, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
        move_away();
        // With the clock at 1000 ms the key press steps at once, so the ASSERT below sees the
        // position change.
        test_host.time_of_day_ms = 1000;
        run_main_loop({c.key}); // one step at once
        const std::int16_t row = scroll.top_row, col = scroll.left_col;
        ASSERT_NE(row * 1000 + col, moved_row * 1000 + moved_col) << "the scroll began";
        // The clock ticks while the state is read and at every pass after.
        test_host.ms_per_read = 100;
        test_host.ms_per_poll = 60;
        // Time now passes during the read and at each poll, so a velocity left standing after the
        // reload would move the view. The position and both velocities must stay as they were.
        add_news(saved);
        // In these cases space opens the overview first, so the news is handled while it shows.
        if (c.in_overview)
            run_main_loop({keys::space, keys::nothing, keys::nothing, Key("k")});
        else
            run_main_loop({});
        EXPECT_EQ(scroll.top_row, row);
        EXPECT_EQ(scroll.left_col, col);
        EXPECT_EQ(scroll.row_velocity, 0);
        EXPECT_EQ(scroll.col_velocity, 0);
    }
}

TEST_F(Follow, NoNewsNoRead)
{
    const Shown before = shown_now();
    write_file("som.zs4", second_save_state().bytes());
    add_news(writing);
    run_main_loop({});
    EXPECT_TRUE(shown_now() == before) << "a writer that has not finished is not read";
    // The news is consumed all the same: nothing is queued and nothing is pending.
    EXPECT_TRUE(test_host.news_to_come.empty() && test_host.pending_news == FileNews{});
}

TEST_F(Follow, AStateNotWholeKeepsThePictureAndSaysSoOnce)
{
    struct Case {
        const char* what;
        void (*make)();
        const char* message;
        bool as_nobody = false; // root reads any file
    };
    const Case cases[] = {
        {"short",
         [] {
             write_file("som.zs4", SaveState{{}, {}, {}, full_save_state_bytes - 1}.bytes());
         },
         "Too short, picture kept"},
        {"empty", [] { write_file("som.zs4", {}); }, "Too short, picture kept"},
        {"missing", [] { std::filesystem::remove("som.zs4"); }, "Missing, picture kept"},
        {"a folder", [] { std::filesystem::remove("som.zs4"), std::filesystem::create_directory("som.zs4"); },
         "Missing, picture kept"},
        {"a pipe", [] { std::filesystem::remove("som.zs4"), ::mkfifo("som.zs4", 0600); }, "Unreadable, picture kept"},
        {"no read permission", [] { std::filesystem::permissions("som.zs4", std::filesystem::perms::owner_write); },
         "Unreadable, picture kept", true},
    };
    // The folder is opened to every user, so a read under the unprivileged id fails on the file's
    // own permission and not on reaching the folder.
    std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all is used because an earlier case may have left a folder or a pipe at the name.
        std::filesystem::remove_all("som.zs4");
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
        move_away();
        const Shown before = shown_now();
        c.make();
        add_news(saved);
        // Only root changes its effective id for the read, and it is restored before the checks so
        // later cases run as root again.
        const bool drop_root = c.as_nobody && ::geteuid() == 0;
        if (drop_root) {
            ASSERT_EQ(::seteuid(65534), 0);
        }
        run_main_loop({});
        if (drop_root) {
            ASSERT_EQ(::seteuid(0), 0);
        }
        EXPECT_EQ(screen_text(25, 1, 9), " 51  300 ") << "the readout stays";
        EXPECT_EQ(screen_text(25, 16, 39), c.message + std::string(24 - std::strlen(c.message), ' '));
        Shown after = shown_now();
        // Rows 192 to 199, the last 8 pixel rows of the 320-wide screen, hold the status row. They
        // are blanked in both pictures before comparing, since the note is meant to differ there.
        std::fill_n(after.pixels.begin() + 320 * 192, 320 * 8, 0);
        Shown expected = before;
        std::fill_n(expected.pixels.begin() + 320 * 192, 320 * 8, 0);
        EXPECT_TRUE(after == expected) << "the picture above the status row or the colours changed";
        EXPECT_EQ(scroll.top_row, moved_row);

        // The note stands whole beside the next readout that comes without a key.
        page_move(1, 0);
        run_main_loop({});
        EXPECT_EQ(screen_text(25, 1, 9), " 52  300 ");
        EXPECT_EQ(screen_text(25, 16, 39), c.message + std::string(24 - std::strlen(c.message), ' '));
        // The next key blanks it.
        run_main_loop({keys::page_down});
        EXPECT_EQ(screen_text(25, 1, 9), " 76  300 ");
        EXPECT_EQ(screen_text(25, 16, 39), std::string(24, ' '));
    }
}

TEST_F(Follow, AFollowingThatStoppedIsSaidOnceAndThePictureStays)
{
    struct Case {
        const char* what;
        bool in_overview;
    };
    for (const Case c : {Case{"in the map view", false}, Case{"in the overview, said back in the map view", true}}) {
        SCOPED_TRACE(c.what);
        run_start_up();
        move_away();
        const Shown before = shown_now();
        // News that following stopped, with no finished write.
        add_news({false, false, true});
        if (c.in_overview) {
            // In the overview the note waits and is shown once the map view is back.
            run_main_loop({keys::space, keys::nothing, keys::nothing, Key("x")});
        } else {
            run_main_loop({});
        }
        EXPECT_EQ(screen_text(25, 16, 39), std::string(following_stopped_note));
        EXPECT_EQ(screen_text(25, 1, 9), " 51  300 ");
        Shown after = shown_now();
        std::fill_n(after.pixels.begin() + 320 * 192, 320 * 8, 0);
        Shown expected = before;
        std::fill_n(expected.pixels.begin() + 320 * 192, 320 * 8, 0);
        EXPECT_TRUE(after == expected) << "the picture stays";
        run_main_loop({keys::page_down});
        EXPECT_EQ(screen_text(25, 16, 39), std::string(24, ' ')) << "the next key blanks it";
    }
}

TEST_F(Follow, AStateWhoseFolderBecameAFileIsMissing)
{
    struct Case {
        const char* what;
        void (*make)();
        const char* message;
    };
    // Each case breaks the path in its own way: a file where the folder was, no folder at all, or
    // a link pointing at itself. These match ENOTDIR, ENOENT and ELOOP in the open-error table
    // below.
    const Case cases[] = {
        {"its folder became a file",
         [] {
             std::filesystem::remove_all("saves"), write_file("saves", {1, 2, 3});
         },
         "Missing, picture kept"},
        {"its folder went away", [] { std::filesystem::remove_all("saves"); }, "Missing, picture kept"},
        {"a link to itself in its place",
         [] { std::filesystem::remove("saves/som.zs4"), std::filesystem::create_symlink("som.zs4", "saves/som.zs4"); },
         "Unreadable, picture kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("saves");
        std::filesystem::create_directory("saves");
        write_file("saves/som.zs4", patterned_save_state().bytes());
        reset_test_host();
        test_host.keys = {keys::nothing, Key("x")};
        // The state lies inside a folder, so each case can change the folder itself.
        start_up({.state = "saves/som.zs4"});
        run_main_loop({});
        c.make();
        add_news(saved);
        run_main_loop({});
        EXPECT_EQ(screen_text(25, 16, 39), c.message + std::string(24 - std::strlen(c.message), ' '));
    }
}

TEST(ReloadRule, AnOpenThatFailsBecauseNothingIsThereIsMissing)
{
    struct Case {
        int error;
        StateRead read;
    };
    const Case cases[] = {
        {ENOENT, StateRead::missing},          {ENOTDIR, StateRead::missing},   {ELOOP, StateRead::unreadable},
        {ENAMETOOLONG, StateRead::unreadable}, {EACCES, StateRead::unreadable}, {EISDIR, StateRead::missing},
        {EIO, StateRead::unreadable},          {EMFILE, StateRead::unreadable},
    };
    for (const Case& c : cases) EXPECT_EQ(state_read_of_open_error(c.error), c.read) << std::strerror(c.error);
}

TEST_F(Follow, AChangeWhileReadingIsReadAgainOrWaitedFor)
{
    write_file("som.zs4", second_save_state().bytes());
    const Shown before = shown_now();
    // A writer began while the state was read: its finish brings the next read.
    add_news(saved);
    // The true argument delivers this news during the read. A writer begun then gives
    // wait_for_writer, so the read is dropped and nothing is said.
    add_news(writing, true);
    run_main_loop({});
    EXPECT_TRUE(shown_now() == before) << "a read a writer may have spoilt was shown";
    EXPECT_EQ(screen_text(25, 1, 9), " 51  300 ") << "and nothing was said about it";

    // Two more saves finished while it was read: the third read is taken.
    add_news(saved);
    // Finished saves heard during a read call for reading again, and by the end the news queue
    // must be drained.
    add_news(saved, true);
    add_news(saved, true);
    run_main_loop({});
    EXPECT_FALSE(shown_now() == before);
    EXPECT_TRUE(test_host.news_to_come.empty());
    // Taken before the fresh start replaces it; a key first takes the save's marks away.
    run_main_loop({Key("x")});
    const Shown reloaded = shown_now();
    EXPECT_TRUE(reloaded == fresh_start_picture());
}

TEST_F(Follow, ASaveWrittenAndFinishedWhileTheLastOneIsReadIsShown)
{
    const Shown before = shown_now();
    write_file("som.zs4", second_save_state().bytes());
    // The next save is written and closed while the viewer reads this one: its news comes
    // as one, during the read.
    add_news(saved);
    // The finished save heard during the read calls for reading again; waiting on the writer alone
    // would lose it.
    add_news(writing, true);
    add_news(saved, true);
    run_main_loop({});
    EXPECT_FALSE(shown_now() == before) << "the last save of the burst was lost";
    run_main_loop({Key("x")});
    const Shown reloaded = shown_now();
    EXPECT_TRUE(reloaded == fresh_start_picture());
}

TEST_F(Follow, TheOverviewIsDrawnAgainWithItsFrame)
{
    write_file("som.zs4", second_save_state().bytes());
    add_news(saved);
    // Space, then the overview waits; a key never comes, so the test sees what it shows.
    run_main_loop({keys::space});
    const Shown reloaded = shown_now();

    // The expected picture is a fresh start on the new state, moved the same way, with its
    // overview shown until the one idle key runs out and the host throws HostIdle.
    run_start_up();
    move_away();
    test_host.keys = {keys::nothing};
    test_host.idle_polls = 0;
    EXPECT_THROW(show_overview(), HostIdle);
    // The overview of 51,300 shows map columns 160..479 on rows 45..146; the cells the
    // save changed show in text_colour, the frame over them.
    Shown expected = shown_now();
    const SaveState old_state = patterned_save_state(), new_state = second_save_state();
    for (int y = 45; y < 45 + 102; ++y)
        for (int x = 0; x < 320; ++x) {
            // Map cells are row-major, 512 to a row. Screen row y shows map row y - 45 and screen
            // column x shows map column 160 + x, so y = 45, x = 0 is cell 160.
            const std::size_t cell = 512 * static_cast<std::size_t>(y - 45) + 160 + static_cast<std::size_t>(x);
            if (old_state.map[cell] != new_state.map[cell])
                expected.pixels[320 * y + x] = static_cast<std::uint8_t>(text_colour);
        }
    EXPECT_TRUE(reloaded == expected) << "the overview of the new state differs from a fresh one with its changes";
}

TEST_F(Follow, InTheOverviewAReloadUnderAStillPointerNamesTheNewTile)
{
    // The overview of 51,300 shows columns 160..479 on rows 45..146: the pointer rests on
    // map cell 40,200, and the next state puts another tile there.
    SaveState next = patterned_save_state();
    next.set_cell(40, 200, 0xAB);
    write_file("som.zs4", next.bytes());
    // The pointer at screen 40, 85 in the overview is map column 160 + 40 = 200, row 85 - 45 = 40.
    // The news comes one poll later, while the pointer rests there.
    test_host.pointer = {{test_host.polls + 2, {PointerAction::move, 40, 85, true}}};
    test_host.news_to_come = {{test_host.polls + 3, false, saved}};
    run_main_loop({keys::space, keys::nothing, keys::nothing, keys::nothing, Key("k")});
    const std::string base = "Parvane - som.zs4 - cell 200,40 - tile ";
    std::vector<std::string> in_overview;
    for (const std::string& title : test_host.window_titles)
        if (title.starts_with(base)) in_overview.push_back(title.substr(base.size()));
    // Exactly two titles name cell 200,40: the one from the pointer's move and the one after the
    // reload. 0xAB is 171.
    ASSERT_EQ(in_overview.size(), 2u);
    EXPECT_NE(in_overview[0], "171 (0xAB)");
    EXPECT_EQ(in_overview[1], "171 (0xAB)") << "the title kept naming the old tile";
}

TEST_F(Follow, InTheOverviewAStateNotWholeChangesNothing)
{
    run_main_loop({keys::space});
    const Shown overview = shown_now();
    // Three bytes make a state that is not whole. The news is consumed, yet neither the overview
    // nor its status row changes.
    write_file("som.zs4", {1, 2, 3});
    add_news(saved);
    run_main_loop({keys::space});
    EXPECT_TRUE(test_host.news_to_come.empty() && test_host.pending_news == FileNews{});
    EXPECT_TRUE(shown_now() == overview) << "the overview or its status row changed";
}

TEST(ReloadRule, WhatARereadLeadsTo)
{
    struct Case {
        StateRead read;
        FileNews during;
        ReloadStep step;
    };
    const Case cases[] = {
        {StateRead::taken, {}, ReloadStep::show},
        {StateRead::too_short, {}, ReloadStep::keep_and_say},
        {StateRead::missing, {}, ReloadStep::keep_and_say},
        {StateRead::unreadable, {}, ReloadStep::keep_and_say},
        {StateRead::taken, {false, true}, ReloadStep::wait_for_writer},
        {StateRead::too_short, {false, true}, ReloadStep::wait_for_writer},
        {StateRead::taken, {true, true}, ReloadStep::read_again},
        {StateRead::missing, {true, true}, ReloadStep::read_again},
        // chmod or touch while a save is read: no writer, the save stands.
        {StateRead::taken, {.attributes = true}, ReloadStep::show},
        {StateRead::unreadable, {.attributes = true}, ReloadStep::keep_and_say},
    };
    for (const Case& c : cases)
        EXPECT_EQ(after_read(c.read, c.during), c.step) << int(c.read) << c.during.finished << c.during.changed;
}

TEST(ReloadRule, WhatNewsCallsForARead)
{
    struct Case {
        const char* what;
        FileNews news;
        bool last_read_refused;
        bool due;
    };
    const Case cases[] = {
        {"a writer finished", {true, true}, false, true},
        {"a writer finished after a refused read", {true, true}, true, true},
        {"a writer at work", {false, true}, true, false},
        {"chmod or touch of a file shown: no save", {.attributes = true}, false, false},
        {"chmod of a file refused: perhaps readable now", {.attributes = true}, true, true},
        {"following stopped", {.stopped = true}, true, false},
        {"nothing", {}, true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(read_due(c.news, c.last_read_refused), c.due) << c.what;
}

TEST_F(Follow, AChangeOfPermissionsOrTimesIsNoSaveButAFileRefusedIsReadAgain)
{
    const Shown before = shown_now();
    write_file("som.zs4", second_save_state().bytes()); // written, but its finish not heard
    add_news({.attributes = true});
    run_main_loop({});
    EXPECT_TRUE(shown_now() == before) << "a touch of a file shown is not read";

    write_file("som.zs4", {1, 2, 3});
    add_news(saved);
    run_main_loop({});
    ASSERT_EQ(screen_text(25, 16, 39), "Too short, picture kept ");
    write_file("som.zs4", second_save_state().bytes()); // as if it had been unreadable until now
    // Attribute news after the refused read makes a read due, and the file is whole by then.
    add_news({.attributes = true});
    run_main_loop({});
    run_main_loop({Key("x")}); // a key takes away the outlines of the cells the save changed
    const Shown reloaded = shown_now();
    EXPECT_TRUE(reloaded == fresh_start_picture()) << "the file refused before is read and shown";
    EXPECT_TRUE(reloaded != before);
}

TEST(ReloadRule, MessagesFitTheStatusRow)
{
    for (StateRead read : {StateRead::missing, StateRead::unreadable, StateRead::too_short}) {
        // Each kept message must fit the note's columns and end with the same words.
        EXPECT_LE(kept_message(read).size(), status_note_columns);
        EXPECT_TRUE(kept_message(read).ends_with(", picture kept")) << kept_message(read);
    }
}
} // namespace
