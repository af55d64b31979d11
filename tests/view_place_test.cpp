#include <gtest/gtest.h>

#include "core/view_place.h"

namespace {
struct Centring {
    std::int16_t row, col, map_rows, map_cols, view_rows, view_cols;
    std::int16_t top_row, left_col;
};

TEST(ViewPlace, TheChosenCellComesToTheCentreAsFarAsTheLimitsAllow)
{
    const Centring cases[] = {
        {51, 256, 102, 512, 24, 40, 39, 236},     // the map's middle: the start position
        {0, 0, 102, 512, 24, 40, 0, 0},           // the first cell: clamped at the top left
        {101, 511, 102, 512, 24, 40, 78, 472},    // the last cell: clamped at the bottom right
        {12, 20, 102, 512, 24, 40, 0, 0},         // exactly at the centre of the first view
        {13, 21, 102, 512, 24, 40, 1, 1},         // one further: the view moves by one
        {50, 100, 102, 512, 96, 160, 2, 20},      // a view of 96 x 160 cells
        {5, 5, 11, 31, 24, 40, -6, -4},           // a map smaller than the view: fixed, negative
        {32767, 32767, 102, 512, 24, 40, 78, 472} // far off the map: clamped, no overflow
    };
    for (const Centring& c : cases) {
        const ViewOrigin origin = origin_centring(c.row, c.col, c.map_rows, c.map_cols, c.view_rows, c.view_cols);
        EXPECT_EQ(origin.top_row, c.top_row) << "cell " << c.col << "," << c.row;
        EXPECT_EQ(origin.left_col, c.left_col) << "cell " << c.col << "," << c.row;
    }
}

TEST(ViewPlace, AMapSmallerThanTheViewIsCentredOnThatAxisOnly)
{
    EXPECT_EQ(axis_limits(11, 24).min, -6);
    EXPECT_EQ(axis_limits(11, 24).max, -6);
    EXPECT_EQ(axis_limits(512, 40).min, 0);
    EXPECT_EQ(axis_limits(512, 40).max, 472);
    EXPECT_EQ(axis_limits(40, 40).max, 0);
}
} // namespace
