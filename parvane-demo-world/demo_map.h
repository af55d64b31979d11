#pragma once
// The world map, kept as terrain at cell corners plus per-cell features, and the
// tiles chosen for it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "parvane-demo-world/demo_tiles.h"

namespace demo {

inline constexpr int map_rows = 102;
inline constexpr int map_cols = 512;
inline constexpr int corner_rows = map_rows + 1;
inline constexpr int corner_cols = map_cols + 1;

// The part of the map the viewer opens on; the generator makes sure it holds
// a coast, a river and a town.
inline constexpr int view_top_row = 39;
inline constexpr int view_left_col = 236;
inline constexpr int view_rows = 24;
inline constexpr int view_cols = 40;

enum class Ground : std::uint8_t { deep, shallow, ice, grass, desert, forest };
enum class Relief : std::uint8_t { flat, hill, mountain, snowy_mountain };
enum class Town : std::uint8_t { none, village, market, castle };

inline bool is_land(Ground g) { return g == Ground::grass || g == Ground::desert || g == Ground::forest; }
inline int cell_index(int r, int c) { return r * map_cols + c; }
inline bool on_map(int r, int c) { return r >= 0 && r < map_rows && c >= 0 && c < map_cols; }

struct World {
    std::vector<Ground> corners;
    std::vector<double> height; // per cell, 0 at the coast
    std::vector<Relief> relief;
    std::vector<std::uint8_t> river, road; // link masks (Dir bits)
    std::vector<Town> town;

    World();
    Ground& corner(int r, int c) { return corners[static_cast<std::size_t>(r * corner_cols + c)]; }
    Ground corner(int r, int c) const { return corners[static_cast<std::size_t>(r * corner_cols + c)]; }
    // North-west, north-east, south-west, south-east.
    std::array<Ground, 4> cell_corners(int r, int c) const;
    bool pure_land(int r, int c) const;
    void replace_corners(int r, int c, Ground from, Ground to);
};

void shape_terrain(World& w);
void settle_forest(World& w);
std::vector<std::uint8_t> choose_tiles(const World& w, const Catalogue& ids);

} // namespace demo
