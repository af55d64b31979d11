#pragma once

// Pieces shared by the demo world generator's source files. Not part of the
// public interface: only make_demo_save_state() in demo_world.h is.

#include <array>
#include <cstdint>
#include <vector>

namespace demo {

inline constexpr int map_rows = 102;
inline constexpr int map_cols = 512;
inline constexpr int corner_rows = map_rows + 1;
inline constexpr int corner_cols = map_cols + 1;
inline constexpr int tile_count = 256;

// The part of the map the viewer opens on; the generator makes sure it holds
// a coast, a river and a town.
inline constexpr int view_top_row = 39;
inline constexpr int view_left_col = 236;
inline constexpr int view_rows = 24;
inline constexpr int view_cols = 40;

// Palette indices by name. The namespace keeps them apart from the terrain
// names (Ground::deep, Material::grass, ...) while they stay plain integers
// that can be stored straight into tile pixels.
namespace colour {
enum Index : std::uint8_t {
    unused = 0, // shown black by the viewer, so no tile pixel uses it
    deep_dark,
    deep,
    deep_light,
    deep_glint,
    shallow_dark,
    shallow,
    shallow_light,
    foam,
    ice_dark,
    ice,
    ice_light,
    sand_dark,
    sand,
    sand_light,
    grass_darkest,
    grass_dark,
    grass,
    grass_light,
    grass_lightest,
    flower_yellow,
    flower_red,
    flower_white,
    forest_darkest,
    forest_dark,
    forest,
    forest_light,
    forest_lightest,
    pine_dark,
    pine,
    pine_light,
    trunk,
    hill_dark,
    hill,
    hill_light,
    rock_darkest,
    rock_dark,
    rock,
    rock_light,
    rock_lightest,
    snow_shadow,
    snow,
    snow_white,
    desert_shadow,
    desert_dark,
    desert,
    desert_light,
    mesa_dark,
    mesa,
    mesa_light,
    river,
    river_light,
    road_dark,
    road,
    road_light,
    wood_dark,
    wood,
    wood_light,
    roof_dark,
    roof,
    roof_light,
    roof_blue,
    wall,
    wall_dark,
    stone,
    stone_dark,
    window,
    adobe,
    adobe_dark,
    count
};
} // namespace colour

std::array<std::uint16_t, 256> make_palette();

// ---- Randomness. Only integer hashing and basic arithmetic, so every
// standard library and platform produces the same world.
std::uint64_t mix64(std::uint64_t x);
std::uint32_t hash32(std::uint64_t seed, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0);
double hash01(std::uint64_t seed, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0);
double value_noise(double x, double y, std::uint64_t seed);
double fbm(double x, double y, std::uint64_t seed, int octaves);
// Smooth periodic wave in [-1, 1] with period 1; a stand-in for sin() whose
// result cannot vary between maths libraries.
double wave(double t);

// ---- Tiles. Pixel (x, y) is element 8 * y + x.
using Tile = std::array<std::uint8_t, 64>;

inline std::uint8_t& pixel(Tile& t, int x, int y)
{
    return t[static_cast<std::size_t>(y * 8 + x)];
}

// Directions as bits of a link mask, and as indices 0..3 of step_row and step_col.
enum Dir : std::uint8_t { north_bit = 1, east_bit = 2, south_bit = 4, west_bit = 8 };
inline constexpr int step_row[4] = {-1, 0, 1, 0};
inline constexpr int step_col[4] = {0, 1, 0, -1};
inline constexpr int opposite(int dir_index)
{
    return (dir_index + 2) % 4;
}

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

// ---- Tile painting, shared by the tile set builder's files.
enum class Material : std::uint8_t { deep, shallow, ice, grass, desert, sand };
enum class Edge : std::uint8_t { dither, surf, ice_rim };

Tile texture(Material m, std::uint32_t seed, int decorations);
// Signed distance-like value: > 0 inside the area of the corners in mask.
// Equal along a shared edge for any two tiles agreeing on that edge's
// corners, so boundaries join up across tiles.
double boundary_level(unsigned mask, double px, double py, unsigned variant);
Tile blend_tiles(const Tile& low, const Tile& high, unsigned mask, unsigned variant, Edge edge,
                 const Tile& band);
Tile paint_forest(unsigned mask, unsigned variant);
Tile paint_mountain(const Tile& ground, int shape, bool snowy);
Tile paint_mesa(const Tile& ground, int shape);
Tile paint_hill(const Tile& ground, int shape, bool dune);
Tile paint_river(unsigned links, const Tile& ground);
Tile paint_river_mouth(const Tile& coast, unsigned mask, unsigned variant, int land_dir);
Tile paint_road(unsigned links, const Tile& ground, bool desert);
Tile paint_bridge(bool road_east_west, const Tile& ground);
Tile paint_town(int design, const Tile& ground);
std::uint8_t dominant_colour(const Tile& t);
// Recolours minor pixels to neighbouring shades until `want` is the tile's
// most frequent colour; false if that is not possible.
bool enforce_dominant(Tile& t, std::uint8_t want);

// ---- The world map, kept as terrain at cell corners plus per-cell features.
enum class Ground : std::uint8_t { deep, shallow, ice, grass, desert, forest };
enum class Relief : std::uint8_t { flat, hill, mountain, snowy_mountain };
enum class Town : std::uint8_t { none, village, market, castle };

inline bool is_land(Ground g)
{
    return g == Ground::grass || g == Ground::desert || g == Ground::forest;
}
inline int cell_index(int r, int c)
{
    return r * map_cols + c;
}
inline bool on_map(int r, int c)
{
    return r >= 0 && r < map_rows && c >= 0 && c < map_cols;
}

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
void add_rivers(World& w);
void add_towns(World& w);
void add_roads(World& w);
void settle_forest(World& w);
std::vector<std::uint8_t> choose_tiles(const World& w, const Catalogue& ids);
std::vector<std::uint8_t> make_map(const Catalogue& ids);

} // namespace demo
