/*
 * Drives the whole program through its main loop with scripted pointer events and keys, then
 * checks where the map view scrolls, what is drawn and what the window title says. Each test
 * starts from a fixture that writes a patterned save, som.zs4, starts the program on it and runs
 * the loop with no keys, which leaves the view at row 39, column 236. Events sit on the test host
 * stamped with the keyboard poll they arrive at, so a test can place a press before or after a
 * key's step or an overview. After a run, expect_at checks the scroll position, that RedrawFlags
 * is 0, and that the screen matches the picture expected there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pointer_moves.h"
#include "core/scroll_model.h"
#include "platform/screen_memory.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// Event builders. In the cases below button 1 drags, while buttons 2 and 3 grab nothing. A wheel
// event carries notch counts for rows and columns at 0,0, off the picture.
PointerEvent move(int x, int y, bool on_picture = true) { return {PointerAction::move, x, y, on_picture}; }
PointerEvent press(int x, int y, int button = 1) { return {PointerAction::press, x, y, true, button}; }
PointerEvent release(int x, int y, int button = 1) { return {PointerAction::release, x, y, true, button}; }
PointerEvent wheel(int rows, int cols) { return {PointerAction::wheel, 0, 0, false, 0, rows, cols}; }
// The pointer leaving the window; it carries no position.
const PointerEvent leave{PointerAction::leave};

class Pointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveState state = patterned_save_state();
        // Colours 208 and 147 get the only nonzero values, so the title test can tell two pixels
        // of the first cell apart. Every other entry reads 0x0000.
        state.colours.assign(256, 0);
        state.colours[208] = 0x1E2B;
        state.colours[147] = 0x7FFF;
        write_file("som.zs4", state.bytes());
        run_start_up();
        run_main_loop({});
    }
    void TearDown() override { reset_test_host(); }

    // The events come at the keyboard poll after_polls from now, all in one pass.
    void run(std::vector<PointerEvent> events, std::deque<Key> keys = {}, int after_polls = 1)
    {
        // The stamp counts from the polls already done, so after_polls = 1 is the very next
        // keyboard poll.
        for (const PointerEvent& e : events) test_host.pointer.push_back({test_host.polls + after_polls, e});
        run_main_loop(std::move(keys));
    }
    void move_to(std::int16_t top_row, std::int16_t left_col)
    {
        // page_move takes differences, so passing the target minus the current position lands on
        // an absolute row and column; the loop pass then draws it.
        page_move(static_cast<std::int16_t>(top_row - scroll.top_row),
                  static_cast<std::int16_t>(left_col - scroll.left_col));
        run_main_loop({});
    }
    void expect_at(int top_row, int left_col, const std::string& what)
    {
        EXPECT_EQ(scroll.top_row, top_row) << what;
        EXPECT_EQ(scroll.left_col, left_col) << what;
        EXPECT_EQ(RedrawFlags, 0) << what;
        EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col)) << what << ": the picture";
    }

    // The last title set, or an empty string before any was set.
    static std::string title() { return test_host.window_titles.empty() ? "" : test_host.window_titles.back(); }

    TemporaryDirectory directory;
};

// Each notch moves three cells, clamped to rows 0..78 and columns 0..472. From row 77 one notch
// towards gives 80, clamped to 78. From column 470 one notch right gives 473, clamped to 472.
TEST_F(Pointer, WheelMovesThreeCellsANotchWithinTheLimits)
{
    struct Case {
        const char* what;
        std::int16_t top_row, left_col;
        PointerEvent event;
        int want_row, want_col;
    };
    const Case cases[] = {
        {"away from the start", 39, 236, wheel(-1, 0), 36, 236},
        {"towards from the start", 39, 236, wheel(1, 0), 42, 236},
        {"two notches away", 39, 236, wheel(-2, 0), 33, 236},
        {"columns left", 39, 236, wheel(0, -1), 39, 233},
        {"columns right", 39, 236, wheel(0, 1), 39, 239},
        {"away at the top", 0, 236, wheel(-1, 0), 0, 236},
        {"away a row below the top", 1, 236, wheel(-1, 0), 0, 236},
        {"towards at the bottom", 78, 236, wheel(1, 0), 78, 236},
        {"towards near the bottom", 77, 236, wheel(1, 0), 78, 236},
        {"left at the left edge", 39, 0, wheel(0, -1), 39, 0},
        {"right at the right edge", 39, 472, wheel(0, 1), 39, 472},
        {"right near the right edge", 39, 470, wheel(0, 1), 39, 472},
    };
    for (const Case& c : cases) {
        // Each case sets its own start with move_to, so no case depends on the one before.
        move_to(c.top_row, c.left_col);
        run({c.event});
        expect_at(c.want_row, c.want_col, c.what);
    }
}

// Two Down presses step the view to row 40 at once. The wheel turn then takes it three rows back
// to 37 and zeroes both velocities, so the later pass at 2000 ms moves nothing.
TEST_F(Pointer, WheelStopsAKeyboardScroll)
{
    test_host.time_of_day_ms = 1000;
    run_main_loop({keys::down, keys::down, keys::right});
    EXPECT_EQ(scroll.top_row, 40);
    run({wheel(-1, 0)});
    EXPECT_EQ(scroll.row_velocity, 0);
    EXPECT_EQ(scroll.col_velocity, 0);
    test_host.time_of_day_ms = 2000;
    run_main_loop({});
    expect_at(37, 236, "the scroll stopped where the wheel left it");
}

// The view moves by the whole 8-pixel cells between the pressed cell and the pointer's cell. For
// example, a press at x 100 is cell 12 and a move to x 60 is cell 7, so the view goes five columns
// right, from 236 to 241. Likewise y 100 to 20 is cells 12 to 2, which is ten rows, reaching 49.
// Off the picture cells still round down: x -20 is cell -3, three columns from the press's cell 0.
TEST_F(Pointer, DragKeepsTheGrabbedCellUnderThePointer)
{
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
        int want_row, want_col;
    };
    // The one-pixel steps end at x 87, cell 10, two cells from the press's cell 12, giving 238.
    // The steps are measured from the press, not rounded one by one.
    const Case cases[] = {
        {"8 pixels left: one column right", {press(100, 100), move(92, 100)}, 39, 237},
        {"8 pixels right: one column left", {press(100, 100), move(108, 100)}, 39, 235},
        {"within the grabbed cell: nothing", {press(100, 100), move(99, 100)}, 39, 236},
        {"across a cell edge by one pixel", {press(104, 100), move(103, 100)}, 39, 237},
        {"up and left by several cells", {press(100, 100), move(60, 20)}, 49, 241},
        {"down and right by several cells", {press(10, 10), move(170, 90)}, 29, 216},
        {"in one-pixel steps, counted from the press",
         {press(100, 100), move(99, 100), move(98, 100), move(97, 100), move(96, 100), move(95, 100), move(94, 100),
          move(93, 100), move(92, 100), move(91, 100), move(90, 100), move(89, 100), move(88, 100), move(87, 100)},
         39,
         238},
        {"off the picture's left edge", {press(4, 100), move(-20, 100)}, 39, 239},
        {"up past the top limit", {press(160, 0), move(160, 500, false)}, 0, 236},
        {"left past the left limit, down past the bottom", {press(0, 0), move(3000, -800, false)}, 78, 0},
    };
    for (const Case& c : cases) {
        move_to(39, 236);
        std::vector<PointerEvent> events = c.events;
        // A release at the last event's position ends each drag, so the next case starts with no
        // button held.
        events.push_back(release(events.back().x, events.back().y));
        run(events);
        expect_at(c.want_row, c.want_col, c.what);
    }
}

// The press zeroes the Down key's velocities. PgDn still moves the view 24 rows while the drag is
// held, but the next motion measures from the view at the press, so moving 8 pixels up lands one
// row below the grabbed row and undoes the page.
TEST_F(Pointer, PressStopsTheViewAndKeysActDuringADrag)
{
    test_host.time_of_day_ms = 1000;
    run_main_loop({keys::down});
    run({press(100, 100)});
    EXPECT_EQ(scroll.row_velocity, 0);
    EXPECT_EQ(scroll.col_velocity, 0);
    const std::int16_t grabbed_row = scroll.top_row;
    run_main_loop({keys::page_down});
    expect_at(grabbed_row + 24, 236, "PgDn during the drag");
    run({move(100, 92)});
    expect_at(grabbed_row + 1, 236, "the next motion brings the view back under the hand");
    run({release(100, 92), move(50, 50)});
    expect_at(grabbed_row + 1, 236, "after the release the pointer moves nothing");
}

TEST_F(Pointer, APressDuringAScrollGrabsTheCellDrawnUnderIt)
{
    // Down steps the model a row at once; the press comes in the next pass, before the
    // picture of that step is drawn, and the hand holds what the screen shows.
    test_host.time_of_day_ms = 1000;
    // The events come two polls on, after Down has already stepped the model to 40 while the
    // screen still shows 39. Grabbing there and moving up one cell therefore gives 40, not 41.
    run({press(100, 100), move(100, 92), release(100, 92)}, {keys::down}, 2);
    expect_at(40, 236, "one row up from the row drawn at the press");
}

TEST_F(Pointer, OtherButtonsAndTheStatusRowGrabNothing)
{
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
        int want_row;
        std::deque<Key> keys = {}; // after the events
    };
    // Presses at y 192..199 land on the status row and drag nothing. y 191 is the view's last
    // pixel row, cell row 23, and a move to y 100, cell row 12, scrolls 11 rows to 50.
    const Case cases[] = {
        // A right click marks the cell's tile; M takes the mark away again.
        {"right button", {press(100, 100, 3), move(50, 50)}, 39, {keys::nothing, Key("M")}},
        {"middle button", {press(100, 100, 2), move(50, 50)}, 39},
        {"the status row", {press(100, 195), move(100, 100)}, 39},
        {"the status row's top pixel row", {press(100, 192), move(100, 100)}, 39},
        {"the status row's last pixel row", {press(100, 199), move(100, 100)}, 39},
        {"the view's last pixel row grabs", {press(100, 191), move(100, 100)}, 50},
    };
    for (const Case& c : cases) {
        move_to(39, 236);
        std::vector<PointerEvent> events = c.events;
        // Every case ends with a release at 100,100, so no drag outlives it.
        events.push_back(release(100, 100));
        run(events, c.keys);
        expect_at(c.want_row, 236, c.what);
    }
}

TEST_F(Pointer, MotionChangesNoPixel)
{
    // Moves onto the picture's corners and the status row, a leave, and a move back must leave
    // every screen byte as it was.
    const std::vector<std::uint8_t> before(ScreenPixels, ScreenPixels + screen_width * screen_height);
    run({move(0, 0), move(319, 199), move(160, 195), leave, move(100, 100)});
    EXPECT_EQ(std::vector<std::uint8_t>(ScreenPixels, ScreenPixels + screen_width * screen_height), before);
}

class OverviewClicks : public Pointer {
protected:
    // Space, then the events once the overview waits, then a key: it ends an overview
    // the events did not end, and the map view ignores it.
    void click(std::vector<PointerEvent> events)
    {
        run(std::move(events), {keys::space, keys::nothing, keys::nothing, keys::nothing, Key("k")}, 3);
    }
};

// A clicked cell becomes the view's row 12 and column 20 where the limits allow. The centre,
// 160,96, is map row 51, column 256, so the view goes to 39, 236. The top left corner is row 0,
// column 96, which gives row -12, clamped to 0, and column 76.
TEST_F(OverviewClicks, ClickedCellComesToViewRow12Column20)
{
    // From the start the overview shows columns 96..415 on screen rows 45..146.
    struct Case {
        const char* what;
        int x, y;
        int want_row, want_col;
    };
    const Case cases[] = {
        {"top left corner", 0, 45, 0, 76},      {"top right corner", 319, 45, 0, 395},
        {"bottom left corner", 0, 146, 78, 76}, {"bottom right corner", 319, 146, 78, 395},
        {"centre", 160, 96, 39, 236},           {"a cell off the start", 200, 100, 43, 276},
    };
    for (const Case& c : cases) {
        move_to(39, 236);
        click({press(c.x, c.y), release(c.x, c.y)});
        expect_at(c.want_row, c.want_col, c.what);
        EXPECT_EQ(scroll.row_velocity, 0);
    }
}

TEST_F(OverviewClicks, ClickedCellsNearTheMapsEndsAreClampedAsPaging)
{
    // At 0,0 the click at 3,50 names row 5, column 3, and 5 - 12 and 3 - 20 both clamp to 0. At
    // 78,472 the corner names row 101, column 511, giving 89 and 491, which clamp to 78 and 472.
    move_to(0, 0); // the overview shows columns 0..319
    click({press(3, 50), release(3, 50)});
    expect_at(0, 0, "row 5, column 3");
    move_to(78, 472); // columns 192..511
    click({press(319, 146), release(319, 146)});
    expect_at(78, 472, "row 101, column 511");
}

TEST_F(OverviewClicks, WhatIsNoClick)
{
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
    };
    const Case cases[] = {
        {"blank row above the map", {press(100, 20), release(100, 20)}},
        {"blank row below the map", {press(100, 150), release(100, 150)}},
        {"status row", {press(100, 196), release(100, 196)}},
        {"released on another cell", {press(100, 100), release(101, 100)}},
        {"right button", {press(100, 100, 3), release(100, 100, 3)}},
        {"middle button", {press(100, 100, 2), release(100, 100, 2)}},
        {"wheel", {wheel(-1, 0), wheel(0, 1)}},
        {"release without a press", {release(100, 100)}},
    };
    for (const Case& c : cases) {
        // A Down step first sets the view moving. Afterwards every queued key and event must be
        // used up, the column must be unchanged and the row velocity must be back at 0.
        run_main_loop({keys::down});
        click(c.events);
        EXPECT_TRUE(test_host.keys.empty() && test_host.pointer.empty()) << c.what;
        expect_at(scroll.top_row, 236, c.what);
        EXPECT_EQ(scroll.row_velocity, 0) << c.what << ": a key back stops as before";
    }
}

TEST_F(OverviewClicks, PressBeforeTheOverviewCountsForNothing)
{
    // The press is still held when Space opens the overview.
    run({press(100, 100)});
    // The release over the overview ends the drag but clicks nothing.
    click({release(100, 100)});
    expect_at(39, 236, "a release alone");
}

TEST_F(OverviewClicks, APressBeforeThePictureAfterTheOverviewGrabsTheMapToCome)
{
    // A click on the overview takes the window to 43,276; the press comes in the pass
    // before the map is drawn there again.
    test_host.pointer = {{test_host.polls + 2, press(200, 100)},
                         {test_host.polls + 2, release(200, 100)},
                         {test_host.polls + 3, press(100, 100)},
                         {test_host.polls + 3, move(100, 92)},
                         {test_host.polls + 3, release(100, 92)}};
    // The click at poll 2 moves the view to 43,276. The press at poll 3 grabs that map before it
    // is drawn, so moving 8 pixels up ends one row on, at 44.
    run_main_loop({keys::space, keys::nothing});
    expect_at(44, 276, "one row on from where the click took the window");
}

TEST_F(OverviewClicks, ADragInterruptedByTheOverviewIsOver)
{
    struct Case {
        const char* what;
        std::vector<PointerEvent> in_overview;
    };
    const Case cases[] = {
        {"released over the overview", {release(100, 100)}},
        {"released over the overview's blank rows", {move(100, 20), release(100, 20)}},
        {"still held when a key ends the overview", {move(120, 120)}},
    };
    // However the overview ends the held drag, the moves after it scroll nothing.
    for (const Case& c : cases) {
        move_to(39, 236);
        run({press(100, 100)}); // held
        click(c.in_overview);
        run({move(50, 50), move(10, 180)});
        expect_at(39, 236, c.what);
    }
}

TEST_F(Pointer, TitleNamesWhatIsUnderThePointer)
{
    const std::string base = "Parvane - som.zs4";
    EXPECT_EQ(title(), base) << "the first picture names the file";
    struct Case {
        const char* what;
        PointerEvent event;
        std::string want;
    };
    // Cell 236,39 covers pixels 0..7 on both axes, so two of its corners show two colours of one
    // tile, 208 and 147, the ones the fixture set. The next cell shows colour 77, which reads
    // 0x0000 like every unset entry. On the status row, off the picture and after leaving, the
    // title is just the base.
    const Case cases[] = {
        {"first pixel of a cell", move(0, 0),
         base + " - cell 236,39 - tile 101 (0x65) at 0x15AFF - colour 208: 0x1E2B = #598A39"},
        {"last pixel of that cell", move(7, 7),
         base + " - cell 236,39 - tile 101 (0x65) at 0x15AFF - colour 147: 0x7FFF = #FBFBFB"},
        {"next cell to the right", move(8, 0),
         base + " - cell 237,39 - tile 118 (0x76) at 0x15B00 - colour 77: 0x0000 = #000000"},
        {"status row", move(0, 192), base},
        {"off the picture", move(-1, 0, false), base},
        {"back on the picture", move(0, 0),
         base + " - cell 236,39 - tile 101 (0x65) at 0x15AFF - colour 208: 0x1E2B = #598A39"},
        {"out of the window", leave, base},
    };
    for (const Case& c : cases) {
        run({c.event});
        EXPECT_EQ(title(), c.want) << c.what;
    }
}

TEST_F(Pointer, TitleFollowsTheViewUnderAStillPointerAndIsSetOnlyOnChange)
{
    // Repeated moves to the same pixel set no new title, and two leaves set it once. After End,
    // the pointer still over pixel 0,0 names the cell the view now shows there.
    run({move(0, 0)});
    const std::size_t sets = test_host.window_titles.size();
    run({move(0, 0)});
    run({move(0, 0)});
    EXPECT_EQ(test_host.window_titles.size(), sets) << "the pointer on the same pixel";
    run({leave});
    run({leave});
    EXPECT_EQ(test_host.window_titles.size(), sets + 1) << "the pointer gone, once";
    run({move(0, 0)});
    run_main_loop({keys::end});
    EXPECT_EQ(title().substr(0, 30), "Parvane - som.zs4 - cell 276,3");
}

TEST_F(OverviewClicks, TitleInTheOverviewNamesCellAndTile)
{
    const std::string base = "Parvane - som.zs4";
    // The moves come at polls 3, 4 and 5 while the overview is open, and the k after the empty
    // keys closes it. The fourth title comes from the map view under the pointer still at 319,146:
    // cell 39,18 of the view, so 236 + 39 = 275 and 39 + 18 = 57.
    test_host.pointer = {{test_host.polls + 3, move(160, 96)},
                         {test_host.polls + 4, move(160, 20)},
                         {test_host.polls + 5, move(319, 146)}};
    const std::size_t before = test_host.window_titles.size();
    run_main_loop({keys::space, keys::nothing, keys::nothing, keys::nothing, keys::nothing, Key("k")});
    const std::vector<std::string> titles(test_host.window_titles.begin() + static_cast<std::ptrdiff_t>(before),
                                          test_host.window_titles.end());
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[0], base + " - cell 256,51 - tile 46 (0x2E)");
    EXPECT_EQ(titles[1], base) << "a blank row";
    EXPECT_EQ(titles[2], base + " - cell 415,101 - tile 203 (0xCB)") << "the picture's last cell";
    EXPECT_EQ(titles[3].substr(0, 38), base + " - cell 275,57 - tile") << "back in the map view";
}
} // namespace
