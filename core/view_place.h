#pragma once
// Where a view of a given size stands on the map: the limits of its top-left cell, and
// the top-left cell that brings a chosen cell to the view's centre. Pure, for the viewer,
// its command line and the export alike.
#include <cstdint>

struct AxisLimits {
    std::int16_t min = 0;
    std::int16_t max = 0;
};

// A map smaller than the view is centred and cannot move (its first cell at a negative
// position); otherwise the view ranges over the whole map.
AxisLimits axis_limits(std::int16_t map_size, std::int16_t view_size);

struct ViewOrigin {
    std::int16_t top_row = 0;
    std::int16_t left_col = 0;
};

// The view's centre cell is view row view_rows / 2, column view_cols / 2; the origin that
// puts the map cell (row, col) there, clamped to the limits.
ViewOrigin origin_centring(std::int16_t row, std::int16_t col, std::int16_t map_rows, std::int16_t map_cols,
                           std::int16_t view_rows, std::int16_t view_cols);
