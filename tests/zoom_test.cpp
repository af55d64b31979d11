// The map view at 8, 4 and 2 pixels a cell: every picture compared with the one worked
// out from the map and the tiles at that size.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/pointer_moves.h"
#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "import/save_state_layout.h"
#include "platform/screen_memory.h"
#include "render/overview.h"
#include "tests/save_state_fixture.h"
#include "tests/started_viewer.h"
#include "tests/view_picture.h"

namespace {
// - zooms out and + zooms in; a test below shows = zooming in as well.
const Key zoom_out{"-"}, zoom_in{"+"};

PointerEvent move(int x, int y) { return {PointerAction::move, x, y, true}; }
PointerEvent press(int x, int y) { return {PointerAction::press, x, y, true, left_button}; }
PointerEvent release(int x, int y) { return {PointerAction::release, x, y, true, left_button}; }
// A positive wheel_rows means a notch towards the user, which zooms out.
PointerEvent ctrl_wheel(int rows)
{
    PointerEvent event{PointerAction::wheel};
    event.wheel_rows = rows;
    event.ctrl = true;
    return event;
}

// Each test starts from the started viewer. The scroll position, view_geometry and test_host carry
// over between cases, so each case first shows its own starting place.
class Zoom : public StartedViewer {
protected:
    void run(std::vector<PointerEvent> events, std::deque<Key> keys = {}, int after_polls = 1)
    {
        // Every event is scheduled for the same poll, after_polls polls from now, so they arrive
        // together after the keys of the first poll or polls have been read.
        for (const PointerEvent& e : events) test_host.pointer.push_back({test_host.polls + after_polls, e});
        run_main_loop(std::move(keys));
    }
    // Zooms with the keys to the size, then pages the view to the place.
    void show_at(int cell_size, std::int16_t top_row, std::int16_t left_col)
    {
        // Two zooms in reach 8 from any size. Then each zoom out halves the size until it reaches
        // cell_size, which takes two for 2. Only then is the view paged, from wherever zooming
        // left it, to the wanted place.
        run_main_loop({zoom_in, zoom_in});
        for (int size = 8; size > cell_size; size /= 2) run_main_loop({zoom_out});
        page_move(static_cast<std::int16_t>(top_row - scroll.top_row),
                  static_cast<std::int16_t>(left_col - scroll.left_col));
        run_main_loop({});
    }
    // The view as zooming from the start leaves it: the start's centre cell, row 51 and
    // column 256, at the centre.
    void show_start(int cell_size)
    {
        // At 4 this gives 51 - 24 = 27 and 256 - 40 = 216, the place one zoom out from the start
        // leaves.
        show_at(cell_size, static_cast<std::int16_t>(51 - 96 / cell_size),
                static_cast<std::int16_t>(256 - 160 / cell_size));
    }
    void expect_shown(int cell_size, int top_row, int left_col, const std::string& what)
    {
        EXPECT_EQ(view_geometry.cell_size, cell_size) << what;
        EXPECT_EQ(scroll.top_row, top_row) << what;
        EXPECT_EQ(scroll.left_col, left_col) << what;
        // No redraw is still flagged, so the picture compared is the finished one.
        EXPECT_EQ(RedrawFlags, 0) << what;
        EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col, cell_size)) << what << ": the picture";
    }
};

TEST_F(Zoom, KeysKeepTheCentreCellAtTheCentre)
{
    // At the start the centre cell is row 39 + 12 = 51, column 236 + 20 = 256.
    struct Case {
        const char* what;
        std::deque<Key> keys;
        int size, top_row, left_col;
    };
    // At 4 the view is 80 x 48 cells, so the origin is 51 - 24 = 27 and 256 - 40 = 216. A third
    // zoom out stays at 2 with the origin 3, 176.
    const Case cases[] = {
        {"out once: 80 x 48 cells", {zoom_out}, 4, 51 - 24, 256 - 40},
        {"out twice: 160 x 96 cells", {zoom_out, zoom_out}, 2, 51 - 48, 256 - 80},
        {"out three times stays at 2", {zoom_out, zoom_out, zoom_out}, 2, 3, 176},
        {"out and in again", {zoom_out, zoom_out, zoom_in}, 4, 27, 216},
        {"'=' zooms in as '+' does", {zoom_out, Key("=")}, 8, 39, 236},
        {"in at 8 changes nothing", {zoom_in}, 8, 39, 236},
    };
    for (const Case& c : cases) {
        // Puts each case back at the start position at 8, whatever the case before it left.
        show_at(8, 39, 236);
        run_main_loop(c.keys);
        expect_shown(c.size, c.top_row, c.left_col, c.what);
        EXPECT_EQ(view_geometry.view_rows, 192 / c.size) << c.what;
        EXPECT_EQ(view_geometry.view_cols, 320 / c.size) << c.what;
        EXPECT_EQ(view_geometry.tile_width, 8) << "the tiles stay 8 x 8";
        EXPECT_EQ(view_geometry.tile_bytes, 64);
    }
}

TEST_F(Zoom, KeysNearAnEdgeClampToTheNewLimits)
{
    // At 4 the wanted origin, 12 - 24 = -12 and 20 - 40 = -20, is clamped to 0, 0.
    show_at(8, 0, 0); // centre cell 12, 20
    run_main_loop({zoom_out});
    expect_shown(4, 0, 0, "the top-left corner stays");
    // At 4 the wanted origin 90 - 24 = 66 and 492 - 40 = 452 is clamped to the limits 54 and 432.
    show_at(8, 78, 472); // centre cell 90, 492
    run_main_loop({zoom_out});
    expect_shown(4, 102 - 48, 512 - 80, "the bottom-right corner stays");
    run_main_loop({zoom_out});
    expect_shown(2, 102 - 96, 512 - 160, "at 2 too");
    run_main_loop({zoom_in, zoom_in});
    // The centre cell at 2 was 6 + 48, 352 + 80.
    expect_shown(8, 54 - 12, 432 - 20, "back in about the centre");
}

TEST_F(Zoom, CtrlWheelKeepsTheCellUnderThePointer)
{
    struct Case {
        const char* what;
        int size_before, x, y, notches; // notches > 0 towards the user: out
        int size_after, top_row, left_col;
    };
    // Two notches go straight from 8 to 2. The wanted top row there, 45 - 25 = 20, is past the
    // limit of 6, while the column, 248 - 50 = 198, is kept.
    const Case cases[] = {
        // At 8 from 39, 236 the pixel (100, 50) shows cell 39 + 6, 236 + 12 = 45, 248.
        {"out at 100,50", 8, 100, 50, 1, 4, 45 - 12, 248 - 25},
        {"two notches out at once: the rows at their limit", 8, 100, 50, 2, 2, 6, 248 - 50},
        // At 4 from 27, 216 the pixel (300, 180) shows 27 + 45, 216 + 75 = 72, 291.
        {"in at 300,180", 4, 300, 180, -1, 8, 72 - 22, 291 - 37},
        // At 4, the pixel (0, 0) is cell 27, 216; at 2 it would need 27, 216: within the limits.
        {"out at the corner pixel", 4, 0, 0, 1, 2, 6, 216},
    };
    for (const Case& c : cases) {
        show_start(c.size_before);
        // The cell under the pointer before the zoom.
        const int row = scroll.top_row + c.y / c.size_before, col = scroll.left_col + c.x / c.size_before;
        run({move(c.x, c.y), ctrl_wheel(c.notches)});
        expect_shown(c.size_after, c.top_row, c.left_col, c.what);
        // The row under the pointer is checked only when the top row was not clamped.
        if (c.top_row == row - c.y / c.size_after) {
            EXPECT_EQ(scroll.top_row + c.y / c.size_after, row) << c.what << ": the row under the pointer";
        }
        EXPECT_EQ(scroll.left_col + c.x / c.size_after, col) << c.what << ": the column under the pointer";
    }
}

TEST_F(Zoom, CtrlWheelOffTheViewZoomsAboutTheCentre)
{
    // y 195 is below the view's 192 rows, so zooming falls back to the centre: 27, 216 at 4.
    run({move(100, 195), ctrl_wheel(1)}); // on the status row
    expect_shown(4, 27, 216, "as the key does");
    // With no move, the pointer's last place, still over the status row, is used.
    run({ctrl_wheel(-1)}); // no pointer move: it stays over the status row
    expect_shown(8, 39, 236, "and back");
}

TEST_F(Zoom, PagesAndTheirLimitsAtEachSize)
{
    struct Case {
        int size;
        Key key;
        int presses, top_row, left_col;
    };
    // At 4 from 27, 216, PgDn moves a view of 48 rows and clamps at 54. End moves 80 columns, to
    // 296, and three Ends clamp at 432. At 2 from 3, 176, End goes to 336, then clamps at 352, and
    // two Homes clamp at 0.
    const Case cases[] = {
        {4, keys::page_up, 2, 0, 216},   {4, keys::page_down, 1, 54, 216}, {4, keys::end, 1, 27, 296},
        {4, keys::end, 3, 27, 432},      {4, keys::home, 1, 27, 136},      {4, keys::page_up, 1, 0, 216},
        {2, keys::page_down, 1, 6, 176}, {2, keys::end, 1, 3, 336},        {2, keys::end, 2, 3, 352},
        {2, keys::home, 2, 3, 0},        {2, keys::page_up, 1, 0, 176},
    };
    for (const Case& c : cases) {
        show_start(c.size);
        for (int i = 0; i < c.presses; ++i) run_main_loop({c.key});
        expect_shown(c.size, c.top_row, c.left_col,
                     std::to_string(c.size) + " pixels, presses " + std::to_string(c.presses));
        // The limits are the map less the view in cells; at 2 they are 102 - 96 = 6 and 512 - 160
        // = 352.
        EXPECT_EQ(scroll.max_top_row, 102 - 192 / c.size);
        EXPECT_EQ(scroll.max_left_col, 512 - 320 / c.size);
    }
}

TEST_F(Zoom, ArrowScrollingEqualsAFullRedrawAtEachSize)
{
    const Key arrows[] = {keys::up, keys::down, keys::left, keys::right};
    for (const int size : {4, 2}) {
        show_at(size, 20, 150);
        // A fixed seed keeps the walk the same on every run.
        std::mt19937 random(1234);
        for (int step = 0; step < 50; ++step) {
            run_main_loop({arrows[random() % 4]});
            test_host.time_of_day_ms += 60; // the next clock tick: one step
            run_main_loop({});
            // A scrolled picture must equal one drawn from scratch after every single step; ASSERT
            // stops at the first step that differs.
            ASSERT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col, size))
                << size << " pixels, step " << step << " at " << scroll.top_row << ", " << scroll.left_col;
        }
        EXPECT_NE(scroll.left_col, 150) << "the walk went somewhere";
    }
}

TEST_F(Zoom, AMapSmallerThanTheViewStaysCentredWithColourZeroAround)
{
    SaveStateLayout small;
    small.map_cols = 31;
    small.map_rows = 11;
    // Starts the viewer again with an 11 x 31 map.
    run_start_up(small);
    run_main_loop({});
    for (const int size : {4, 2}) {
        run_main_loop({zoom_out});
        const int rows = 192 / size, cols = 320 / size;
        // The origin is negative and truncated toward zero: at 4, (48 - 11) / -2 = -18 and (80 -
        // 31) / -2 = -24. Cells off the map show 0.
        expect_shown(size, (rows - 11) / -2, (cols - 31) / -2, std::to_string(size) + " pixels");
        // With a map smaller than the view, End and PgDn leave the origin where it was.
        run_main_loop({keys::end, keys::page_down});
        expect_shown(size, (rows - 11) / -2, (cols - 31) / -2, "it cannot move");
    }
}

TEST_F(Zoom, TheOverviewFramesTheViewAtItsSize)
{
    struct Case {
        int size;
        int left, top; // the frame's, around 320 / size x 192 / size cells
    };
    // The map's 102 rows start at screen row 45; its column 96 is at screen column 0 in each.
    const Case cases[] = {
        {8, 139, 83},
        {4, 119, 71},
        {2, 79, 47},
    };
    for (const Case& c : cases) {
        show_start(c.size);
        // At 4 the frame's right edge is 119 + 80 + 1 = 200 and its bottom is 71 + 48 + 1 = 120.
        const int right = c.left + 320 / c.size + 1, bottom = c.top + 192 / c.size + 1;
        // The keys the overview reads while it is shown.
        test_host.keys = {keys::nothing, Key("k")};
        show_overview();
        const auto frame = static_cast<std::uint8_t>(text_colour);
        for (int x = c.left; x <= right; ++x) {
            ASSERT_EQ(ScreenPixels[320 * c.top + x], frame) << c.size << ": top at " << x;
            ASSERT_EQ(ScreenPixels[320 * bottom + x], frame) << c.size << ": bottom at " << x;
        }
        for (int y = c.top; y <= bottom; ++y) {
            ASSERT_EQ(ScreenPixels[320 * y + c.left], frame) << c.size << ": left at " << y;
            ASSERT_EQ(ScreenPixels[320 * y + right], frame) << c.size << ": right at " << y;
        }
    }
}

TEST_F(Zoom, TheOverviewClickBringsTheCellToTheCentreAtEachSize)
{
    for (const int size : {4, 2}) {
        show_at(size, 20, 100);
        // The map's first column on the overview is left_col - (320 - view_cols) / 2; its row 0 at y 45.
        const int c0 = std::max(0, 100 - (320 - 320 / size) / 2);
        // The click comes three polls on, after Space has opened the overview.
        run({press(200, 95), release(200, 95)}, {keys::space, keys::nothing, keys::nothing, keys::nothing, Key("k")},
            3);
        const int row = 95 - 45, col = c0 + 200;
        // At 2 the clicked cell is row 50, column 220, which centres at 50 - 48 = 2 and 220 - 80 =
        // 140.
        expect_shown(size, row - 96 / size, col - 160 / size, std::to_string(size) + " pixels");
    }
}

TEST_F(Zoom, ADragAtFourKeepsTheGrabbedCellUnderThePointer)
{
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
        int top_row, left_col;
    };
    // At 4 a move of 4 pixels is one cell, and 3 pixels stays within it. Dragging down 390 pixels
    // asks for 97 rows up, and the top row clamps at 0.
    const Case cases[] = {
        {"4 pixels left: one column right", {press(100, 100), move(96, 100)}, 27, 217},
        {"3 pixels left within the cell: nothing", {press(103, 100), move(100, 100)}, 27, 216},
        {"down and right by 10 cells", {press(10, 10), move(50, 50)}, 17, 206},
        {"up past the top limit", {press(10, 10), move(10, 400)}, 0, 216},
    };
    for (const Case& c : cases) {
        show_at(4, 27, 216);
        std::vector<PointerEvent> events = c.events;
        // The drag ends with a release where the pointer last was.
        events.push_back(release(events.back().x, events.back().y));
        run(events);
        expect_shown(4, c.top_row, c.left_col, c.what);
    }
}

TEST_F(Zoom, TheMarkAndTheGridScaleWithTheCell)
{
    // Read at the start position, before m marks that cell's tile.
    const int tile = MapBuffer[512 * 51 + 256]; // the start's centre cell, which m marks
    run_main_loop({Key("m")});
    for (const int size : {8, 4, 2}) {
        show_at(size, 20, 150);
        EXPECT_EQ(screen_view(), expected_marked_view(scroll.top_row, scroll.left_col, tile, false, size))
            << size << " pixels: the mark";
        // g turns the grid on. It is turned off again after the walk, so each size starts without
        // it.
        run_main_loop({Key("g")});
        EXPECT_EQ(screen_view(), expected_marked_view(scroll.top_row, scroll.left_col, tile, true, size))
            << size << ": mark and grid";
        const Key arrows[] = {keys::up, keys::down, keys::left, keys::right};
        std::mt19937 random(99);
        for (int step = 0; step < 30; ++step) {
            run_main_loop({arrows[random() % 4]});
            test_host.time_of_day_ms += 60;
            run_main_loop({});
        }
        EXPECT_EQ(screen_view(), expected_marked_view(scroll.top_row, scroll.left_col, tile, true, size))
            << size << ": scrolled with both";
        run_main_loop({Key("g")});
    }
}

TEST_F(Zoom, MAndTheRightClickTakeTheTileOfTheCellUnderThePointerAtItsSize)
{
    for (const int size : {4, 2}) {
        show_at(size, 20, 150);
        const int row = scroll.top_row + 50 / size, col = scroll.left_col + 100 / size;
        // The key with nothing lets the move arrive before m is read.
        run({move(100, 50)}, {keys::nothing, Key("m")});
        EXPECT_EQ(screen_view(),
                  expected_marked_view(scroll.top_row, scroll.left_col, MapBuffer[512 * row + col], false, size))
            << size << ": m";
        // M takes the mark away, so the next picture shows only the right-clicked tile's mark.
        run_main_loop({Key("M")});
        const int row2 = scroll.top_row + 150 / size, col2 = scroll.left_col + 300 / size;
        // Button 3 is the right button.
        run({PointerEvent{PointerAction::press, 300, 150, true, 3},
             PointerEvent{PointerAction::release, 300, 150, true, 3}});
        EXPECT_EQ(screen_view(),
                  expected_marked_view(scroll.top_row, scroll.left_col, MapBuffer[512 * row2 + col2], false, size))
            << size << ": the right click";
        run_main_loop({Key("M")});
    }
}

TEST_F(Zoom, NextAndPreviousBringTheMarkedCellToTheCentreAtEachSize)
{
    const int tile = MapBuffer[512 * 51 + 256];
    run_main_loop({Key("m")});
    for (const int size : {4, 2}) {
        show_at(size, 20, 150);
        // The centre cell, in row-major order; at 4 from 20, 150 that is row 44, column 190.
        const int from = 512 * (scroll.top_row + 96 / size) + scroll.left_col + 160 / size;
        run_main_loop({Key("n")});
        const int row = scroll.top_row + 96 / size, col = scroll.left_col + 160 / size;
        EXPECT_EQ(MapBuffer[512 * row + col], tile) << size << ": the found cell at the centre";
        EXPECT_GT(512 * row + col, from) << size;
        // No cell between the old centre and the found one may hold the tile, so n found the next
        // one in row-major order.
        for (int cell = from + 1; cell < 512 * row + col; ++cell) ASSERT_NE(MapBuffer[cell], tile) << "the next one";
        run_main_loop({Key("N")});
        const int back = 512 * (scroll.top_row + 96 / size) + scroll.left_col + 160 / size;
        EXPECT_LT(back, 512 * row + col) << size << ": N goes back";
        EXPECT_EQ(MapBuffer[back], tile) << size;
        EXPECT_EQ(screen_view(), expected_marked_view(scroll.top_row, scroll.left_col, tile, false, size));
    }
}

TEST_F(Zoom, TheWheelMovesThreeCellsAtEachSize)
{
    show_at(2, 3, 176);
    // A wheel notch without Ctrl moves 3 columns at size 2, from 176 to 179.
    run({PointerEvent{PointerAction::wheel, 0, 0, false, 0, 0, 1}});
    expect_shown(2, 3, 179, "a notch right");
}

TEST_F(Zoom, TheTitleNamesTheCellUnderThePointerAtItsSize)
{
    show_at(2, 3, 176);
    // At 2, pixel (21, 11) is 10 columns and 5 rows in, so the title names column 186 before row
    // 8.
    run({move(21, 11)}); // cell 3 + 5, 176 + 10
    EXPECT_NE(test_host.window_title.find("cell 186,8 "), std::string::npos) << test_host.window_title;
    // Text row 25 is pixels 192..199, below the view.
    EXPECT_EQ(screen_text(25, 1, 9), " 3  176  ") << "the readout: the top row and the left column";
}

TEST_F(Zoom, AReloadKeepsThePlaceAndTheSizeAndOutlinesWhatItChangedAtThatSize)
{
    // The patterned byte at row 15, column 220 is (465 + 3740) mod 256 = 109, and at column 221 it
    // is 126. The values written, 4, 5, 2 and 3, each differ from what the cell held before.
    SaveState other = patterned_save_state(); // what each save writes; kept, so it changes one cell
    for (const int size : {4, 2}) {
        show_at(size, 5, 200);
        other.set_cell(15, 220, static_cast<std::uint8_t>(size)); // each save changes this cell alone
        write_file("som.zs4", other.bytes());
        add_news({true, true});
        run_main_loop({});
        // The changed cell outlined as a marked one is at this size: its border pixels,
        // which at 2 are the whole cell.
        std::vector<std::uint8_t> wanted = expected_view(5, 200, size);
        // The changed cell is 10 rows and 20 columns past the origin, so its pixels start at (size
        // * 20, size * 10). At 2 every one of its four pixels is a border pixel.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
                    wanted[320 * (size * 10 + y) + size * 20 + x] = static_cast<std::uint8_t>(text_colour);
        EXPECT_EQ(screen_view(), wanted) << size << " pixels: the changed cell outlined";

        // A second save before any key: its own change outlined, the first one's no longer.
        other.set_cell(15, 221, static_cast<std::uint8_t>(size + 1));
        write_file("som.zs4", other.bytes());
        add_news({true, true});
        run_main_loop({});
        wanted = expected_view(5, 200, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (x == 0 || y == 0 || x == size - 1 || y == size - 1)
                    wanted[320 * (size * 10 + y) + size * 21 + x] = static_cast<std::uint8_t>(text_colour);
        EXPECT_EQ(screen_view(), wanted) << size << " pixels: the second save's cell outlined";
        // x is the key that takes the outline away; expect_shown then checks the plain view at the
        // same place and size.
        run_main_loop({Key("x")}); // a key takes the outline away
        expect_shown(size, 5, 200, std::to_string(size) + " pixels, after the save");
    }
}
} // namespace
