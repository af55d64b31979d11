/*
 * Maps an overview screen pixel back to the map cell it shows.
 */
#include "render/overview_layout.h"

std::optional<MapCell> overview_cell_at(const OverviewLayout& layout, int x, int y)
{
    if (x < layout.X0 || x > layout.X1 || y < layout.Y0 || y > layout.Y1) return std::nullopt;
    // With Y0 20, R0 0 and y 25, the row is 5.
    return MapCell{static_cast<std::int16_t>(layout.R0 + y - layout.Y0),
                   static_cast<std::int16_t>(layout.C0 + x - layout.X0)};
}
