/*
 * Steps between the three cell sizes and finds the origin that keeps a map cell under a screen
 * pixel after a zoom. Both axes go through keeping_axis, which clamps to the limits of a view
 * whose cell count is the pixel span divided by the new cell size.
 */
#include "core/zoom_levels.h"

#include <algorithm>

#include "core/scroll_model.h"
#include "platform/pointer_mapping.h"

namespace {
constexpr int level_count = 3;

int level_of(std::int16_t size)
{
    for (int level = 0; level < level_count; ++level)
        if (cell_sizes[level] == size) return level;
    // A size not found in cell_sizes counts as level 0.
    return 0;
}

std::int16_t keeping_axis(std::int16_t cell, int px, std::int16_t cell_size, std::int16_t map_size, int view_px)
{
    const AxisLimits limits = axis_limits(map_size, static_cast<std::int16_t>(view_px / cell_size));
    // Dividing the pixel by the cell size gives the view cell it falls in: cell 20 under pixel 100
    // at size 8 wants origin 20 - 12 = 8.
    const int wanted = int{cell} - floor_div(px, cell_size);
    return static_cast<std::int16_t>(std::clamp<int>(wanted, limits.min, limits.max));
}
} // namespace

std::int16_t zoomed_cell_size(std::int16_t size, int steps)
{
    // Steps past either end stop at the last level: size 4 (level 1) with steps +5 gives 2, with
    // -5 gives 8.
    return cell_sizes[std::clamp(level_of(size) + steps, 0, level_count - 1)];
}

ViewOrigin origin_keeping(std::int16_t row, std::int16_t col, int x_px, int y_px, std::int16_t cell_size,
                          std::int16_t map_rows, std::int16_t map_cols)
{
    return {keeping_axis(row, y_px, cell_size, map_rows, view_height_px),
            keeping_axis(col, x_px, cell_size, map_cols, view_width_px)};
}
