#pragma once
// The view's zoom levels and where the window stands after a change of level: pure, so
// the keys, the wheel and the command line share them.
#include <cstdint>

#include "core/view_place.h"

// Screen pixels a cell, from near to far.
inline constexpr std::int16_t cell_sizes[] = {8, 4, 2};

// The size steps levels out (positive) or in (negative) from size, kept within the levels.
std::int16_t zoomed_cell_size(std::int16_t size, int steps);

// The origin that puts the map cell (row, col) under the screen pixel (x_px, y_px) of a
// view of the given cell size, clamped to that view's limits.
ViewOrigin origin_keeping(std::int16_t row, std::int16_t col, int x_px, int y_px, std::int16_t cell_size,
                          std::int16_t map_rows, std::int16_t map_cols);
