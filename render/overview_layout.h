#pragma once
// Where the overview put the map on the screen, so a point on it names a map cell.
#include <cstdint>
#include <optional>

struct OverviewLayout {
    std::int16_t X0 = 0, X1 = -1, Y0 = 0, Y1 = -1; // first and last screen column and row of the picture
    std::int16_t C0 = 0, R0 = 0;                   // map column at X0, map row at Y0
};

struct MapCell {
    std::int16_t row, col;
    bool operator==(const MapCell&) const = default;
};

// The map cell a screen pixel of the overview stands for; none off the picture, such as
// the blank rows above and below a short map.
std::optional<MapCell> overview_cell_at(const OverviewLayout& layout, int x, int y);
