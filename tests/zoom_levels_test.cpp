#include <gtest/gtest.h>

#include "core/zoom_levels.h"

namespace {
TEST(ZoomLevels, StepsStayWithinTheLevels)
{
    struct Case {
        std::int16_t size;
        int steps;
        std::int16_t want;
    };
    const Case cases[] = {
        {8, 1, 4},  {4, 1, 2},  {2, 1, 2},  {8, 2, 2},  {8, 5, 2},
        {2, -1, 4}, {4, -1, 8}, {8, -1, 8}, {2, -9, 8}, {4, 0, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(zoomed_cell_size(c.size, c.steps), c.want) << c.size << " by " << c.steps;
}

TEST(ZoomLevels, TheCellGoesUnderThePixelWithinTheLimits)
{
    struct Case {
        std::int16_t row, col;
        int x, y;
        std::int16_t size, map_rows, map_cols;
        ViewOrigin want;
    };
    const Case cases[] = {
        {45, 248, 100, 50, 4, 102, 512, {33, 223}},  // 50 / 4 = 12 rows, 100 / 4 = 25 columns above and left
        {45, 248, 100, 50, 2, 102, 512, {6, 198}},   // 45 - 25 = 20 is past the last top row, 6
        {45, 248, 103, 51, 4, 102, 512, {33, 223}},  // anywhere in the same cell
        {2, 3, 300, 180, 4, 102, 512, {0, 0}},       // before the first row and column
        {101, 511, 0, 0, 2, 102, 512, {6, 352}},     // the last cell at the corner: the last limits
        {5, 5, 160, 96, 2, 11, 31, {-42, -64}},      // a map smaller than the view stays centred
        {72, 291, 300, 180, 8, 102, 512, {50, 254}}, // in again
    };
    for (const Case& c : cases) {
        const ViewOrigin got = origin_keeping(c.row, c.col, c.x, c.y, c.size, c.map_rows, c.map_cols);
        EXPECT_EQ(got.top_row, c.want.top_row) << c.row << "," << c.col << " at " << c.size;
        EXPECT_EQ(got.left_col, c.want.left_col) << c.row << "," << c.col << " at " << c.size;
    }
}
} // namespace
