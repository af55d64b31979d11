/*
 * Works out, for each axis, the range the view's top-left cell may take and the origin that brings
 * a chosen cell to the view's centre; origin_centring runs rows and columns separately through
 * centring_axis, which clamps to axis_limits.
 */
#include "core/view_place.h"

#include <algorithm>

AxisLimits axis_limits(std::int16_t map_size, std::int16_t view_size)
{
    if (view_size > map_size) {
        // A view of 10 over a map of 4 gives (10 - 4) / -2 = -3 for both limits, so the map's
        // first cell sits 3 cells in; division truncates toward zero, so a view of 11 also gives
        // -3.
        const auto centred = static_cast<std::int16_t>((view_size - map_size) / -2);
        return {centred, centred};
    }
    return {0, static_cast<std::int16_t>(map_size - view_size)};
}

namespace {
std::int16_t centring_axis(std::int16_t cell, std::int16_t map_size, std::int16_t view_size)
{
    const AxisLimits limits = axis_limits(map_size, view_size);
    // The cell lands at view offset view_size / 2, so cell 50 in a 40-cell view wants origin 30;
    // the int keeps a negative wish intact until the clamp.
    const int wanted = int{cell} - view_size / 2;
    return static_cast<std::int16_t>(std::clamp<int>(wanted, limits.min, limits.max));
}
} // namespace

ViewOrigin origin_centring(std::int16_t row, std::int16_t col, std::int16_t map_rows, std::int16_t map_cols,
                           std::int16_t view_rows, std::int16_t view_cols)
{
    return {centring_axis(row, map_rows, view_rows), centring_axis(col, map_cols, view_cols)};
}
