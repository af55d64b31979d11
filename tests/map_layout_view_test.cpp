// The viewer on maps of other places and sizes: the console's plane and maps elsewhere in
// the file, at the start, at the limits, in the overview, under the pointer and after a
// save, each compared with what the file's bytes say the screen must show.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "import/save_state_layout.h"
#include "platform/screen_memory.h"
#include "render/overview.h"
#include "tests/map_in_file.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// The console's plane, under a shorter name for the case tables.
const MapInFile& plane = plane_in_file;

// Where the overview puts the map: its first screen column and row, and the map column
// and row shown there.
struct OverviewPlace {
    // X0 and Y0 are screen pixels, C0 and R0 map cells, so map cell (R0 + k, C0 + j) lands at
    // pixel (X0 + j, Y0 + k).
    int X0, Y0, C0, R0;
};

// One pixel per cell, coloured through TileColourTable from the cell's tile, and a text-colour
// frame around the 40 x 24 cells the view shows at top and left.
std::vector<std::uint8_t> overview_from_file(const std::vector<std::uint8_t>& file, const MapInFile& map, int top,
                                             int left, OverviewPlace place)
{
    std::vector<std::uint8_t> view(320 * 192, 0);
    // A map bigger than the screen is cut to 320 columns and 192 rows, starting at the place's C0
    // and R0.
    const int shown_cols = std::min(map.cols, 320), shown_rows = std::min(map.rows, 192);
    for (int y = place.Y0; y < place.Y0 + shown_rows; ++y)
        for (int x = place.X0; x < place.X0 + shown_cols; ++x)
            view[320 * y + x] = static_cast<std::uint8_t>(
                TileColourTable[tile_of(file, map, place.R0 + y - place.Y0, place.C0 + x - place.X0)]);
    // The view's top-left cell on the screen: the plane at top 52, left 44 with place {0, 32, 0,
    // 0} gives wx 44, wy 84.
    const int wx = place.X0 + left - place.C0, wy = place.Y0 + top - place.R0;
    // Frame points off the screen are dropped, so a window at a screen edge gets only part of its
    // frame.
    auto plot = [&](int x, int y) {
        if (x >= 0 && x < 320 && y >= 0 && y < 192) view[320 * y + x] = static_cast<std::uint8_t>(text_colour);
    };
    // The frame lies one pixel outside the 40 x 24 window, from wx - 1 to wx + 40 and wy - 1 to wy
    // + 24.
    for (int x = wx - 1; x <= wx + 40; ++x) plot(x, wy - 1), plot(x, wy + 24);
    for (int y = wy - 1; y <= wy + 24; ++y) plot(wx - 1, y), plot(wx + 40, y);
    return view;
}

// One pass of the main loop with no keys draws the first view before the case's keys are run.
void start_with(const SaveStateLayout& layout)
{
    run_start_up(layout);
    run_main_loop({});
}

class MapLayoutView : public ::testing::Test {
protected:
    // The host is reset after each test so keys, pointer events and the window do not carry into
    // the next.
    void TearDown() override { reset_test_host(); }
    TemporaryDirectory directory;
};

TEST_F(MapLayoutView, EachMapAtItsPlaceInTheViewTheOverviewAndTheTitle)
{
    struct Case {
        const char* what;
        SaveStateLayout layout;
        MapInFile map;
        std::deque<Key> keys;
        int top, left;
        OverviewPlace overview;
    };
    const MapInFile small{0x3000, 1, 64, 64}, wide{200000, 1, 300, 200}, tiny{16, 1, 31, 11};
    // The expected top and left are the map size less the 24 x 40 view at the limits (128 - 24 =
    // 104, 300 - 40 = 260); for the 31 x 11 map, (11 - 24) / 2 and (31 - 40) / 2 truncate to -6
    // and -4. The Y0 values 32, 64 and 90 are (192 - rows) / 2 for 128, 64 and 11 rows.
    const Case cases[] = {
        {"the plane at the start", plane_layout(), plane, {}, 52, 44, {0, 32, 0, 0}},
        {"the plane at its limits",
         plane_layout(),
         plane,
         {keys::end, keys::end, keys::page_down, keys::page_down, keys::page_down},
         104,
         88,
         {0, 32, 0, 0}},
        {"the plane at its start corner",
         plane_layout(),
         plane,
         {keys::home, keys::home, keys::page_up, keys::page_up, keys::page_up},
         0,
         0,
         {0, 32, 0, 0}},
        {"64 x 64 at 0x3000", map_at_layout(0x3000, 64, 64), small, {}, 20, 12, {0, 64, 0, 0}},
        {"64 x 64 paged", map_at_layout(0x3000, 64, 64), small, {keys::end, keys::page_down}, 40, 24, {0, 64, 0, 0}},
        {"300 x 200 beyond the blocks", map_at_layout(200000, 300, 200), wide, {}, 88, 130, {0, 0, 0, 4}},
        {"300 x 200 at its limits",
         map_at_layout(200000, 300, 200),
         wide,
         {keys::end, keys::end, keys::end, keys::end, keys::page_down, keys::page_down, keys::page_down,
          keys::page_down},
         176,
         260,
         {0, 0, 0, 8}},
        {"31 x 11, smaller than the view, fixed in its middle",
         map_at_layout(16, 31, 11),
         tiny,
         {keys::end, keys::page_down, keys::down, keys::nothing},
         -6,
         -4,
         {0, 90, 0, 0}},
    };
    // Each case writes its own file and starts again, so no scroll position comes from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> file = state_with_map(c.map);
        write_file("som.zs4", file);
        start_with(c.layout);
        run_main_loop(c.keys);
        ASSERT_EQ(scroll.top_row, c.top);
        ASSERT_EQ(scroll.left_col, c.left);
        EXPECT_EQ(screen_view(), view_from_file(file, c.map, c.top, c.left)) << "the view";

        // The cell under the pointer, its tile and its byte in the file.
        const int x = 8 * 5 + 3, y = 8 * 7 + 2, row = c.top + 7, col = c.left + 5;
        // The pointer moves at the next poll to pixel (43, 58), in view column 43 / 8 = 5 and row
        // 58 / 8 = 7.
        test_host.pointer.push_back({test_host.polls + 1, {PointerAction::move, x, y, true}});
        run_main_loop({});
        const int t = tile_of(file, c.map, row, col);
        char named[128];
        // The title gives column before row, the tile in decimal and hex and its file offset in
        // five hex digits; the colour after it is not checked.
        std::snprintf(named, sizeof named, "Parvane - som.zs4 - cell %d,%d - tile %d (0x%02X) at 0x%05zX - colour ",
                      col, row, t, t, c.map.cell(row, col));
        EXPECT_TRUE(test_host.window_title.starts_with(named)) << test_host.window_title << "\nnot " << named;

        // Space switches to the overview, whose frame must sit where the view was left.
        run_main_loop({keys::space});
        EXPECT_EQ(screen_view(), overview_from_file(file, c.map, c.top, c.left, c.overview)) << "the overview";
    }
}

TEST_F(MapLayoutView, ASaveIsReadAsTheLayoutNamesIt)
{
    struct Case {
        const char* what;
        SaveStateLayout layout;
        MapInFile map;
        // For the wide map, the last cell is at 259999, so a file of that length lacks one byte of
        // it.
        std::size_t short_length; // a file this long is refused as short
    };
    const Case cases[] = {
        {"the plane", plane_layout(), plane, 199698},
        {"300 x 200 beyond the blocks", map_at_layout(200000, 300, 200), {200000, 1, 300, 200}, 259999},
        {"64 x 64 before them", map_at_layout(16, 64, 64), {16, 1, 64, 64}, 199698},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("som.zs4", state_with_map(c.map));
        start_with(c.layout);
        // The position after start-up; a save of the same shape must keep it.
        const std::int16_t top = scroll.top_row, left = scroll.left_col;
        // Salt 1 changes every cell, so the new picture cannot match the old one by chance.
        const std::vector<std::uint8_t> saved_again = state_with_map(c.map, 1);
        write_file("som.zs4", saved_again);
        // Reports the file as changed, which reloads it.
        add_news({true, true});
        // A key takes away the outlines of the cells the save changed.
        run_main_loop({keys::nothing, Key("x")});
        EXPECT_EQ(screen_view(), view_from_file(saved_again, c.map, top, left)) << "the new state";

        std::vector<std::uint8_t> cut = state_with_map(c.map, 2);
        // The cut is made after the map is written, so only its length makes the state short.
        cut.resize(c.short_length);
        write_file("som.zs4", cut);
        add_news({true, true});
        run_main_loop({});
        // The state read before stays on the screen, and the status row says why.
        EXPECT_EQ(screen_view(), view_from_file(saved_again, c.map, top, left)) << "a short state is not taken";
        EXPECT_EQ(screen_text(25, 16, 39), "Too short, picture kept ");
    }
}

// No layout of the file has two-byte entries in a map wider than the overview, but the
// overview's running offset must count the columns it passes over in entries all the same.
TEST_F(MapLayoutView, OverviewOfTwoByteEntriesPassesOverColumnsInEntries)
{
    write_file("som.zs4", patterned_save_state().bytes());
    start_with({});
    // The geometry is set after start-up so that no layout sees it; only the overview below reads
    // it.
    view_geometry.entry_bytes = 2;
    view_geometry.map_cols = 400;
    view_geometry.map_rows = 60;
    scroll.top_row = 10;
    scroll.left_col = 300;
    auto entry = [](int k) { return static_cast<std::uint8_t>(k * 5 + k / 400); };
    // Only the even byte of each two-byte entry is set, as the entry's tile.
    for (int k = 0; k < 400 * 60; ++k) MapBuffer[2 * k] = entry(k);
    draw_overview();
    // With 400 columns, c0 is 80, so the overview shows columns 80 to 399; y0 is 66 for 60 rows,
    // and the window at left 300 is at wx 220, wy 76.
    const int c0 = 400 - 320, y0 = (192 - 60) / 2, wx = 300 - c0, wy = y0 + 10;
    // Frame pixels are skipped, since they show the text colour and not a tile.
    auto on_frame = [&](int x, int y) {
        return ((y == wy - 1 || y == wy + 24) && x >= wx - 1 && x <= wx + 40) ||
               ((x == wx - 1 || x == wx + 40) && y >= wy - 1 && y <= wy + 24);
    };
    for (int y = y0; y < y0 + 60; ++y)
        for (int x = 0; x < 320; ++x)
            if (!on_frame(x, y)) {
                // entry adds the row k / 400, so a picture off by whole rows differs as well.
                ASSERT_EQ(ScreenPixels[320 * y + x], TileColourTable[entry(400 * (y - y0) + c0 + x)]) << x << "," << y;
            }
}
} // namespace
