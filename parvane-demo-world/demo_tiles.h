#pragma once
// The tile set: every tile the map uses, and the catalogue of which is which.
#include <array>
#include <cstdint>
#include <vector>

#include "parvane-demo-world/demo_paint.h"

namespace demo {

inline constexpr int tile_count = 256;

// Corner masks: bit 0 north-west, 1 north-east, 2 south-west, 3 south-east.
using Variants = std::vector<std::uint8_t>;
using MaskVariants = std::array<Variants, 16>;

struct Catalogue {
    Variants deep, shallow, ice, grass, desert, forest;
    Variants hills, dunes, mountains, snowy_mountains, mesas;
    Variants desert_mountains, desert_snowy_mountains; // on sand
    Variants villages, market_towns, castles, desert_towns;
    // Two-terrain transitions indexed by the corner mask of the second terrain.
    MaskVariants deep_shallow, shallow_ice, coast_grass, coast_desert, grass_desert, grass_forest;
    // Indexed by link mask (Dir bits).
    std::array<std::uint8_t, 16> river{}, road_grass{}, road_desert{};
    std::array<std::uint8_t, 4> mouth{};                   // by direction index of the sea side
    std::uint8_t bridge_east_west{}, bridge_north_south{}; // road direction
};

struct TileSet {
    std::vector<Tile> tiles;
    Catalogue ids;
};

TileSet make_tile_set();

} // namespace demo
