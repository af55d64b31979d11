/*
 * Checks that region rendering fills each 8-pixel tile cell of the 320 by 192 map view from the
 * map, clips regions to the view, and covers parts beyond the map with filled boxes. Each test
 * starts from a patterned save state loaded by the full start-up. The render helper floods the
 * screen with colour 255 first, so any pixel the call leaves alone stays visible. The display
 * counters, zeroed before each call, count tile puts and box fills.
 */
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "platform/display.h"
#include "render/region_renderer.h"
#include "tests/view_picture.h"

namespace {
class RegionRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start-up reads this file from the fixture's temporary directory, which is made when
        // the fixture is built, so the file exists before run_start_up.
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
    }
    void TearDown() override { reset_test_host(); }

    // Renders the region with the screen first filled with a colour no tile has.
    void render(Region region, std::int16_t top_row, std::int16_t left_col)
    {
        scroll.top_row = top_row;
        scroll.left_col = left_col;
        std::fill(ScreenPixels, ScreenPixels + 64000, 255);
        display_counters = {};
        render_region(region);
    }

    TemporaryDirectory directory;
};

TEST_F(RegionRenderer, FirstPassShowsRows39To62AndColumns236To275)
{
    display_counters = {};
    run_main_loop({});
    EXPECT_EQ(screen_view(), expected_view(39, 236));
    // 24 rows of 40 tiles give 960 puts, one per cell, with no box because the view lies inside
    // the map.
    EXPECT_EQ(display_counters.put_image_calls, 960);
    EXPECT_EQ(display_counters.fill_box_calls, 0);
}

TEST_F(RegionRenderer, AnyPositionWithinTheLimitsCoversTheViewWithTiles)
{
    // These are the corners of the scroll range: 78 = 102 - 24 rows and 472 = 512 - 40 columns, so
    // the view touches the map's last row and column.
    for (auto [row, col] : {std::pair{0, 0}, {78, 472}, {0, 472}, {78, 0}, {13, 301}}) {
        render({0, 24, 0, 40}, static_cast<std::int16_t>(row), static_cast<std::int16_t>(col));
        EXPECT_EQ(screen_view(), expected_view(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)));
        EXPECT_EQ(display_counters.put_image_calls, 960);
        EXPECT_EQ(display_counters.fill_box_calls, 0);
    }
}

TEST_F(RegionRenderer, RegionReachingOutsideTheViewIsClipped)
{
    render({-3, 30, -5, 45}, 10, 10);
    EXPECT_EQ(screen_view(), expected_view(10, 10));
    EXPECT_EQ(display_counters.put_image_calls, 960);
    // Pixel row 192 onward, the status rows below the 24 tile rows, must keep the fill colour.
    EXPECT_TRUE(std::all_of(ScreenPixels + 320 * 192, ScreenPixels + 64000, [](std::uint8_t p) { return p == 255; }))
        << "nothing drawn on the status rows";
}

TEST_F(RegionRenderer, MapSmallerThanTheViewGetsFourMarginBoxes)
{
    view_geometry.map_rows = 10;
    view_geometry.map_cols = 30;
    // Only the 10 by 30 map cells get puts (300), and the margins above, below, left and right of
    // them take one box each.
    render({0, 24, 0, 40}, -7, -5);
    EXPECT_EQ(display_counters.fill_box_calls, 4);
    EXPECT_EQ(display_counters.put_image_calls, 300);
    EXPECT_EQ(screen_view(), expected_view(-7, -5));
}

TEST_F(RegionRenderer, RegionsAboveTheMap)
{
    struct Case {
        const char* name;
        Region region;
        std::int16_t top_row;
        long boxes, puts;
        int rows_drawn; // view rows 0.. that the call must have drawn
    };
    // With top row -3, "partly above" draws map rows 0 and 1 in view rows 3 and 4 (2 x 40 = 80
    // puts) and one box for view rows 0 to 2.
    const Case cases[] = {
        {"partly above", {0, 5, 0, 40}, -3, 1, 80, 5},
        {"wholly above", {0, 3, 0, 40}, -3, 1, 0, 3},
        {"whole view above the map", {4, 10, 0, 40}, -24, 1, 0, 24},
    };
    for (const Case& c : cases) {
        render(c.region, c.top_row, 100);
        EXPECT_EQ(display_counters.fill_box_calls, c.boxes) << c.name;
        EXPECT_EQ(display_counters.put_image_calls, c.puts) << c.name;
        const std::vector<std::uint8_t> want = expected_view(c.top_row, 100);
        const std::vector<std::uint8_t> seen = screen_view();
        const int first_row = c.region.row_begin;
        // Rows before the region's first row are not checked. For the whole view above the map,
        // the check runs to view row 23, past the region's end at 10.
        for (int y = 8 * first_row; y < 8 * c.rows_drawn; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(seen[320 * y + x], want[320 * y + x]) << c.name << " at " << x << ", " << y;
        if (c.rows_drawn < 24) {
            // The first pixel of the first row after rows_drawn must still hold the fill colour.
            EXPECT_EQ(seen[320 * 8 * c.rows_drawn], 255) << c.name << ": drew past the region";
        }
    }
}
} // namespace
