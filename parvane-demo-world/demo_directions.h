#pragma once
// The four directions of the map's grid, for the rivers' and roads' links.
#include <cstdint>

namespace demo {

// Directions as bits of a link mask, and as indices 0..3 of step_row and step_col.
enum Dir : std::uint8_t { north_bit = 1, east_bit = 2, south_bit = 4, west_bit = 8 };
inline constexpr int step_row[4] = {-1, 0, 1, 0};
inline constexpr int step_col[4] = {0, 1, 0, -1};
inline constexpr int opposite(int dir_index) { return (dir_index + 2) % 4; }

} // namespace demo
