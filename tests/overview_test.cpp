/*
 * Drives the overview screen through the test host and checks its pixels, its per-tile colour
 * table and what it leaves behind. The fixture writes a save state whose first four tiles hold
 * known runs of colours, starts the viewer and runs its loop once. Each test then sets the scroll
 * position and opens the overview with queued keys. The screen is read as one byte per pixel, 320
 * to a row.
 */
#include <gtest/gtest.h>

#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "platform/display.h"
#include "render/overview.h"
#include "render/tile_image_cache.h"
#include "tests/view_picture.h"

namespace {
std::uint8_t pixel(int x, int y) { return ScreenPixels[320 * y + x]; }

// A tile made of runs of colours: {count, colour}, ..., 64 pixels in all.
void set_tile(SaveState& state, int t, std::initializer_list<std::pair<int, std::uint8_t>> runs)
{
    // Tile t starts 128 bytes per tile into vram and each pixel takes two bytes, with its colour
    // in the second; pixels past the runs keep the patterned value.
    int p = 0;
    for (auto [count, colour] : runs)
        for (int i = 0; i < count; ++i, ++p) state.vram[128 * t + 2 * p + 1] = colour;
}

class Overview : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveState state = patterned_save_state();
        set_tile(state, 0, {{64, 0}});
        // Tile 1 ties 32 to 32 between 5 and 3, and tile 3 ties 21 each among 4, 6 and 8, so the
        // table must break ties; in tile 2, 200 outnumbers 7 by 40 to 24.
        set_tile(state, 1, {{32, 5}, {32, 3}});
        set_tile(state, 2, {{24, 7}, {40, 200}});
        set_tile(state, 3, {{1, 9}, {21, 4}, {21, 6}, {21, 8}});
        state.colours = std::vector<std::uint16_t>(256, 0x7FFF);
        write_file("som.zs4", state.bytes());
        run_start_up();
        run_main_loop({});
    }
    void TearDown() override { reset_test_host(); }

    // Shows the overview at a position and returns from it with a key.
    void show_at(std::int16_t top_row, std::int16_t left_col)
    {
        scroll.top_row = top_row;
        scroll.left_col = left_col;
        test_host.keys = {keys::nothing, Key("k")};
        show_overview();
    }

    TemporaryDirectory directory;
};

TEST_F(Overview, DominantColourTiesToTheLowestIndex)
{
    show_at(39, 236);
    // The test expects -1 here once the overview has built the table.
    EXPECT_EQ(tile_colours_ready, -1);
    EXPECT_EQ(TileColourTable[0], 0);
    EXPECT_EQ(TileColourTable[1], 3);
    EXPECT_EQ(TileColourTable[2], 200);
    EXPECT_EQ(TileColourTable[3], 4);
}

TEST_F(Overview, PictureShowsEachCellInItsTileColour)
{
    struct Case {
        std::int16_t left_col, want_c0;
    };
    // want_c0 is the map column at screen x 0. The view stays at x 140 while it can, so left_col
    // 236 gives 96, and the picture stops at 0 and at 192, as for 140 and for 400 or 472.
    for (const Case& c : {Case{0, 0}, {139, 0}, {140, 0}, {236, 96}, {332, 192}, {400, 192}, {472, 192}}) {
        show_at(39, c.left_col);
        const int wx = c.left_col - c.want_c0;
        // The frame lies one pixel outside a view 40 columns wide, so it spans x from wx-1 to
        // wx+40, and rows 83 to 108 when top_row is 39.
        auto on_frame = [wx](int x, int y) {
            return ((y == 83 || y == 108) && x >= wx - 1 && x <= wx + 40) ||
                   ((x == wx - 1 || x == wx + 40) && y >= 83 && y <= 108);
        };
        for (int y = 45; y <= 146; ++y)
            for (int x = 0; x < 320; x += 3)
                if (!on_frame(x, y)) {
                    ASSERT_EQ(pixel(x, y), TileColourTable[MapBuffer[512 * (y - 45) + c.want_c0 + x]]) << c.left_col;
                }
        for (int y : {0, 43, 148, 199})
            for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(x, y), 0) << "row " << y;
    }
}

TEST_F(Overview, FrameSurroundsTheViewAndIsClippedSideBySide)
{
    struct Case {
        std::int16_t top_row, left_col;
        int left, right, top, bottom; // -1 or 320: that side is off the screen
    };
    // top is 44 plus top_row and bottom is 25 rows lower; left is left_col minus the picture's
    // first column, less one, so left_col 0 puts it at -1 and 472 puts right at 320.
    const Case cases[] = {
        {0, 0, -1, 40, 44, 69},        {0, 140, 139, 180, 44, 69},    {39, 236, 139, 180, 83, 108},
        {78, 332, 139, 180, 122, 147}, {78, 472, 279, 320, 122, 147},
    };
    for (const Case& c : cases) {
        show_at(c.top_row, c.left_col);
        const auto frame = static_cast<std::uint8_t>(text_colour);
        const int x0 = std::max(c.left, 0), x1 = std::min(c.right, 319);
        for (int x = x0; x <= x1; ++x) {
            ASSERT_EQ(pixel(x, c.top), frame) << c.left_col << " top at " << x;
            ASSERT_EQ(pixel(x, c.bottom), frame) << c.left_col << " bottom at " << x;
        }
        for (int y = c.top; y <= c.bottom; ++y) {
            if (c.left >= 0) {
                ASSERT_EQ(pixel(c.left, y), frame) << c.left_col;
            }
            if (c.right < 320) {
                ASSERT_EQ(pixel(c.right, y), frame) << c.left_col;
            }
        }
        if (c.top_row == 0) {
            for (int x = 0; x < 320; ++x)
                if (x < x0 || x > x1) {
                    ASSERT_EQ(pixel(x, 44), 0) << "row 44 outside the frame";
                }
        }
    }
}

TEST_F(Overview, TableIsComputedOnceAndAKeyDuringItDoesNotEndTheOverview)
{
    // A key typed while the table is computed is gone before the wait begins.
    test_host.typed = {{test_host.polls + 1, Key("e")}};
    // The 'e' arrives on the next poll, while the table is computed; only the later 'k' may close
    // the overview, so every queued key must be used up.
    run_main_loop({keys::space, keys::nothing, Key("k")});
    EXPECT_TRUE(test_host.keys.empty() && test_host.typed.empty()) << "the overview waited for the fresh key";
    EXPECT_EQ(tile_colours_ready, -1);

    // Later overviews reuse the table: tiles repainted behind its back do not show,
    // as they would if it were computed again.
    show_at(10, 236);
    const std::vector<std::uint8_t> picture = screen_view();
    const auto table = TileColourTable;
    // Every tile image is painted 77, which a recomputed table would pick up.
    for (int t = 0; t < 256; ++t) std::fill_n(tile_images()[t].pixels, 64, std::uint8_t{77});
    show_at(10, 236);
    EXPECT_EQ(TileColourTable, table);
    EXPECT_EQ(screen_view(), picture);
}

TEST_F(Overview, LeavesPositionAndRegistersAndReturnsToAFullRedraw)
{
    const std::vector<ColourRegister> registers(ColourRegisters, ColourRegisters + 256);
    test_host.time_of_day_ms = 1000;
    run_main_loop({keys::down, keys::space, keys::nothing, Key("k")});
    EXPECT_TRUE(std::equal(registers.begin(), registers.end(), ColourRegisters, [](ColourRegister a, ColourRegister b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }));
    EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col));
    EXPECT_EQ(scroll.row_velocity, 0);
}
} // namespace
