// Terrain of the demo world and the choice of a tile for every map cell.

#include <algorithm>
#include <bit>
#include <cmath>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_map.h"
#include "parvane-demo-world/demo_noise.h"

namespace demo {
namespace {

// The base seed; each noise field below uses it plus its own offset.
constexpr std::uint64_t terrain_seed = 0x70617276616E65ull;

// An elliptical bump: centre at (x, y) in cells, radii rx and ry. It adds lift at the centre,
// falling to 0 at the rim.
struct Blob {
    double x, y, rx, ry, lift;
};

// Rough placement of the land masses; noise then frays their outlines.
constexpr Blob land_masses[] = {
    {62, 44, 46, 26, 0.85},
    {150, 36, 52, 24, 0.9},
    {200, 56, 50, 26, 0.9},
    {250, 55, 18, 12, 0.75},
    {318, 60, 44, 24, 0.85},
    {352, 36, 34, 18, 0.8},
    {448, 42, 44, 26, 0.85},
    {132, 84, 26, 9, 0.7},
    {286, 17, 30, 9, 0.7},
    {266, 61, 10, 7, 0.6},
    {410, 80, 14, 7, 0.6},
    {100, 14, 16, 6, 0.55},
    // Small islands scattered over the open sea.
    {265, 44, 8, 4.5, 0.6},
    {282, 30, 5, 3, 0.55},
    {296, 86, 6, 3, 0.55},
    {230, 84, 5, 3, 0.5},
    {392, 18, 5, 3, 0.5},
    {110, 62, 4, 3, 0.5},
};

// 0 at the middle row, 1 at the top and bottom edges.
double latitude(double y) { return std::abs(y - map_rows / 2.0) / (map_rows / 2.0); }

// Land is where the result is 0 or above. At a blob centre with lift 0.85 and noise of exactly
// 0.5, e = 0.85 + 0 − 0.36 = 0.49. At latitude 0.9 the pole term takes off a further 0.48.
double elevation(double x, double y)
{
    // Warping the lookup point turns the ellipses into ragged shapes.
    const double wx = x + 16.0 * (fbm(x / 40.0, y / 40.0, terrain_seed + 1, 3) - 0.5);
    const double wy = y + 8.0 * (fbm(x / 40.0 + 31.0, y / 40.0 + 17.0, terrain_seed + 2, 3) - 0.5);
    double lift = 0.0;
    for (const Blob& b : land_masses) {
        const double u = (wx - b.x) / b.rx;
        const double v = (wy - b.y) / b.ry;
        const double t = u * u + v * v;
        if (t < 1.0) lift += b.lift * (1.0 - t);
    }
    lift = std::min(lift, 1.0);
    const double rough = fbm(x / 14.0, y / 14.0, terrain_seed + 3, 5) - 0.5;
    double e = lift + 0.9 * rough - 0.36;
    const double lat = latitude(y);
    if (lat > 0.78) e -= (lat - 0.78) * 4.0; // keep the poles for the ice
    return e;
}

// In the dry belt at latitude 0.34, moisture 0.3 gives dryness 0.2 + 0.07 = 0.27, which is above
// 0.15, so the cell is desert. Beyond latitude 0.7 dryness drops by 0.3, making desert rare there.
Ground land_biome(double x, double y)
{
    double moist = fbm(x / 24.0, y / 24.0, terrain_seed + 4, 4);
    // A wet patch south of the opening view's river, so woods show there.
    const double fx = (x - 250.0) / 9.0, fy = (y - 58.0) / 5.0;
    moist += 0.16 * std::max(0.0, 1.0 - fx * fx - fy * fy);
    const double lat = latitude(y);
    // Deserts gather in the dry belts either side of the equator.
    const double belt = std::max(0.0, 1.0 - std::abs(lat - 0.34) / 0.22);
    double dryness = (0.5 - moist) + 0.07 * belt;
    if (lat > 0.7) dryness -= 0.3;
    if (dryness > 0.15) return Ground::desert;
    if (moist > 0.52 || (lat > 0.6 && moist > 0.5)) return Ground::forest;
    return Ground::grass;
}

// The ice edge lies 1.6 rows plus three times a noise value in from each map edge, and the noise
// varies along x.
bool polar_ice(double x, double y)
{
    const double north = 1.6 + 3.0 * fbm(x / 7.0, 3.0, terrain_seed + 5, 2);
    const double south = map_rows - 1.6 - 3.0 * fbm(x / 7.0, 9.0, terrain_seed + 6, 2);
    return y < north || y > south;
}

// True when pred holds for the corner itself or for any of its eight neighbours; neighbours
// outside the grid are skipped.
template <class Pred>
bool near_corner(const World& w, int r, int c, Pred pred)
{
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int rr = r + dr, cc = c + dc;
            if (rr < 0 || rr >= corner_rows || cc < 0 || cc >= corner_cols) continue;
            if (pred(w.corner(rr, cc))) return true;
        }
    }
    return false;
}

// Transition tiles only exist for pairs of terrains, so the sea is arranged
// to never put three kinds into one cell: ice and deep water keep off land,
// and deep water keeps off ice.
void settle_sea(World& w)
{
    // The ice pass runs first, so deep water beside ice that has just become shallow stays deep.
    for (int r = 0; r < corner_rows; ++r) {
        for (int c = 0; c < corner_cols; ++c) {
            if (w.corner(r, c) == Ground::ice && near_corner(w, r, c, is_land)) {
                w.corner(r, c) = Ground::shallow;
            }
        }
    }
    for (int r = 0; r < corner_rows; ++r) {
        for (int c = 0; c < corner_cols; ++c) {
            if (w.corner(r, c) != Ground::deep) continue;
            if (near_corner(w, r, c, [](Ground g) { return is_land(g) || g == Ground::ice; })) {
                w.corner(r, c) = Ground::shallow;
            }
        }
    }
}

// A segment from (x0, y0) to (x1, y1); width scales the distance, so wider stretches make broader
// chains.
struct Range {
    double x0, y0, x1, y1, width;
};

// The main mountain chains, as bent lines of segments; smaller ridges come
// from noise. One chain rises inside the opening view.
constexpr Range mountain_ranges[] = {
    {40, 34, 58, 40, 1.5},   {58, 40, 70, 38, 1.7},   {70, 38, 84, 48, 1.5},   {116, 30, 132, 34, 1.6},
    {132, 34, 150, 33, 2.0}, {150, 33, 168, 40, 1.9}, {168, 40, 178, 38, 1.4}, {184, 64, 196, 58, 1.6},
    {196, 58, 204, 57, 1.8}, {204, 57, 216, 48, 1.5}, {239, 50, 245, 47, 1.4}, {245, 47, 252, 47, 1.3},
    {296, 68, 310, 60, 1.6}, {310, 60, 322, 61, 1.9}, {322, 61, 340, 53, 1.6}, {338, 30, 352, 35, 1.4},
    {352, 35, 372, 36, 1.5}, {428, 50, 440, 44, 1.6}, {440, 44, 452, 43, 1.9}, {452, 43, 470, 34, 1.5},
};

// The distance to the nearest segment, measured in that segment's widths, then divided by 0.6 +
// 0.9 × noise. Values below 1 lie inside a chain.
double range_distance(double x, double y)
{
    double best = 1e9;
    for (const Range& g : mountain_ranges) {
        const double vx = g.x1 - g.x0, vy = g.y1 - g.y0;
        double s = ((x - g.x0) * vx + (y - g.y0) * vy) / (vx * vx + vy * vy);
        s = std::clamp(s, 0.0, 1.0);
        const double dx = g.x0 + s * vx - x, dy = g.y0 + s * vy - y;
        best = std::min(best, std::sqrt(dx * dx + dy * dy) / g.width);
    }
    // Chains swell and narrow along their length.
    return best / (0.6 + 0.9 * fbm(x / 10.0, y / 10.0, terrain_seed + 11, 2));
}

// Checked in this order: main chain mountains, then ridge-noise mountains, then hills. Hills come
// near chains (5 of 8 hash values), on lesser ridges (4 of 8) or on high ground above 0.35 (1 of
// 8). Anything else is flat.
Relief cell_relief(const World& w, int r, int c)
{
    const double x = c + 0.5, y = r + 0.5;
    const double e = w.height[static_cast<std::size_t>(cell_index(r, c))];
    const std::uint32_t h = hash32(terrain_seed, r, c) % 8;
    const bool cold = latitude(y) > 0.58;
    // Warped so the chains bend instead of running ruler-straight.
    const double chain = range_distance(x + 8.0 * (fbm(x / 12.0, y / 12.0, terrain_seed + 9, 2) - 0.5),
                                        y + 8.0 * (fbm(x / 12.0 + 5.0, y / 12.0, terrain_seed + 10, 2) - 0.5));
    if (chain < 1.0 && e > 0.02) {
        // Snow only on the crest of the higher stretches.
        const bool high = fbm(x / 8.0, y / 8.0, terrain_seed + 12, 2) > 0.5;
        // On a chain every cell beyond latitude 0.58 is snowy, whatever its height noise.
        return (chain < 0.55 && high) || cold ? Relief::snowy_mountain : Relief::mountain;
    }
    // Ridged noise peaks along thin lines: the lesser ridges. A broad noise
    // keeps only some stretches of them.
    const double ridge = 1.0 - std::abs(2.0 * fbm(x / 20.0, y / 20.0, terrain_seed + 7, 4) - 1.0);
    const double ranges = fbm(x / 45.0, y / 45.0, terrain_seed + 8, 2) + 0.2 * e;
    if (ridge > 0.95 && ranges > 0.52 && e > 0.08) {
        return cold ? Relief::snowy_mountain : Relief::mountain;
    }
    if (chain < 1.9 && e > 0.02 && h < 5) return Relief::hill;
    if (ridge > 0.88 && ranges > 0.48 && e > 0.05 && h < 4) return Relief::hill;
    if (e > 0.35 && h == 0) return Relief::hill;
    return Relief::flat;
}

// The index is drawn from size + 2 slots, and the two extra slots fall back to variant 0. With 3
// variants, variant 0 takes 3 of every 5 hash values.
std::uint8_t pick(const Variants& v, std::uint32_t h)
{
    // The first variant is the plain one; give it an extra share.
    const std::size_t n = v.size() + 2;
    const std::size_t i = h % n;
    return v[i < v.size() ? i : 0];
}

// mask selects the variant list; the variants within it are equally likely.
std::uint8_t pick_transition(const MaskVariants& set, unsigned mask, std::uint32_t h)
{
    const Variants& v = set[mask];
    return v[h % v.size()];
}

// Bit i is set when corner i qualifies, in cell_corners order: 0 top left, 1 top right, 2 bottom
// left, 3 bottom right.
unsigned corner_mask(const std::array<Ground, 4>& g, bool (*member)(Ground))
{
    unsigned mask = 0;
    for (unsigned i = 0; i < 4; ++i) {
        if (member(g[i])) mask |= 1u << i;
    }
    return mask;
}

bool is_desert(Ground g) { return g == Ground::desert; }
bool is_forest(Ground g) { return g == Ground::forest; }
// Shallow water or any land: everything except deep water and ice.
bool is_shallow_or_land(Ground g) { return g != Ground::deep && g != Ground::ice; }
bool is_ice(Ground g) { return g == Ground::ice; }

int first_dir(unsigned links)
{
    for (int d = 0; d < 4; ++d) {
        if ((links >> d) & 1u) return d;
    }
    return 0;
}

// Priority: town, then bridge, river, road, relief, and finally the ground mix of desert, forest
// and grass.
std::uint8_t land_tile(const World& w, const Catalogue& ids, int r, int c, const std::array<Ground, 4>& g,
                       std::uint32_t h)
{
    const auto i = static_cast<std::size_t>(cell_index(r, c));
    const unsigned desert_mask = corner_mask(g, is_desert);
    const int deserts = std::popcount(desert_mask);
    // With exactly two desert corners, h's lowest bit decides, so odd h gives desert ground.
    const bool desert_ground = deserts > 2 || (deserts == 2 && h % 2);
    const unsigned river = w.river[i], road = w.road[i];

    if (w.town[i] != Town::none) {
        if (desert_ground) return ids.desert_towns[0];
        if (w.town[i] == Town::castle) return ids.castles[0];
        if (w.town[i] == Town::market) return ids.market_towns[0];
        // h >> 3 is used so the village choice does not follow the low bit that settled
        // desert_ground.
        return pick(ids.villages, h >> 3);
    }
    if (river && road) {
        // A road with an east link gets the east-west bridge; any other road, north and south only
        // for example, gets the north-south one.
        return (road & east_bit) ? ids.bridge_east_west : ids.bridge_north_south;
    }
    if (river) return ids.river[river];
    if (road) return desert_ground ? ids.road_desert[road] : ids.road_grass[road];
    switch (w.relief[i]) {
    case Relief::snowy_mountain: return pick(desert_ground ? ids.desert_snowy_mountains : ids.snowy_mountains, h);
    case Relief::mountain: return pick(desert_ground ? ids.desert_mountains : ids.mountains, h);
    case Relief::hill:
        // Sand seas only carry a dune field here and there.
        if (!desert_ground) return pick(ids.hills, h);
        // One in three desert hill cells becomes dunes. The rest break out of the switch to the
        // ground choice below.
        if (h % 3 == 0) return pick(ids.dunes, h >> 2);
        break;
    case Relief::flat: break;
    }
    if (desert_mask == 15) {
        // A lone butte now and then breaks up open desert.
        return h % 37 == 0 ? pick(ids.mesas, h >> 6) : pick(ids.desert, h);
    }
    if (desert_mask != 0) return pick_transition(ids.grass_desert, desert_mask, h);
    const unsigned forest_mask = corner_mask(g, is_forest);
    if (forest_mask == 15) return pick(ids.forest, h);
    if (forest_mask != 0) return pick_transition(ids.grass_forest, forest_mask, h);
    return pick(ids.grass, h);
}

// Any land corner makes a coast. A river there gives a mouth, indexed by the direction opposite
// its lowest link bit. Otherwise desert coast is used when desert corners outnumber the other land
// corners; 2 desert and 1 grass gives desert.
std::uint8_t sea_tile(const World& w, const Catalogue& ids, int r, int c, const std::array<Ground, 4>& g,
                      std::uint32_t h)
{
    unsigned land = 0;
    int deserts = 0;
    for (unsigned k = 0; k < 4; ++k) {
        if (is_land(g[k])) land |= 1u << k;
        if (g[k] == Ground::desert) ++deserts;
    }
    if (land != 0) {
        const unsigned river = w.river[static_cast<std::size_t>(cell_index(r, c))];
        if (river) return ids.mouth[static_cast<std::size_t>(opposite(first_dir(river)))];
        const int others = std::popcount(land) - deserts;
        return pick_transition(deserts > others ? ids.coast_desert : ids.coast_grass, land, h);
    }
    const unsigned shallow = corner_mask(g, is_shallow_or_land);
    const unsigned ice = corner_mask(g, is_ice);
    // Land is absent here, so the shallow mask holds only shallow corners. Ice is tested before it
    // so that ice edges take precedence.
    if (ice == 15) return pick(ids.ice, h);
    if (ice != 0) return pick_transition(ids.shallow_ice, ice, h);
    if (shallow == 15) return pick(ids.shallow, h);
    if (shallow != 0) return pick_transition(ids.deep_shallow, shallow, h);
    return pick(ids.deep, h);
}

} // namespace

// Every corner starts as deep water, and every cell starts flat with no river, road or town.
World::World()
    : corners(static_cast<std::size_t>(corner_rows * corner_cols), Ground::deep),
      height(static_cast<std::size_t>(map_rows * map_cols), 0.0), relief(height.size(), Relief::flat),
      river(height.size(), 0), road(height.size(), 0), town(height.size(), Town::none)
{}

// Corners in the order top left, top right, bottom left, bottom right; r + 1 and c + 1 must lie
// inside the corner grid.
std::array<Ground, 4> World::cell_corners(int r, int c) const
{
    return {corner(r, c), corner(r, c + 1), corner(r + 1, c), corner(r + 1, c + 1)};
}

bool World::pure_land(int r, int c) const
{
    const auto g = cell_corners(r, c);
    return std::all_of(g.begin(), g.end(), is_land);
}

// Corners are shared, so this also changes the corners of up to eight neighbouring cells.
void World::replace_corners(int r, int c, Ground from, Ground to)
{
    for (int dr = 0; dr <= 1; ++dr) {
        for (int dc = 0; dc <= 1; ++dc) {
            if (corner(r + dr, c + dc) == from) corner(r + dr, c + dc) = to;
        }
    }
}

// Corners take their ground from elevation at integer coordinates, and cells take their height at
// their centres. settle_sea runs before relief because pure_land reads the corners it settles.
void shape_terrain(World& w)
{
    for (int r = 0; r < corner_rows; ++r) {
        for (int c = 0; c < corner_cols; ++c) {
            const double e = elevation(c, r);
            Ground g;
            if (e >= 0.0)
                g = land_biome(c, r);
            else if (polar_ice(c, r))
                g = Ground::ice;
            else
                g = e < -0.11 ? Ground::deep : Ground::shallow;
            w.corner(r, c) = g;
        }
    }
    settle_sea(w);
    for (int r = 0; r < map_rows; ++r) {
        for (int c = 0; c < map_cols; ++c) {
            const auto i = static_cast<std::size_t>(cell_index(r, c));
            w.height[i] = elevation(c + 0.5, r + 0.5);
            if (!w.pure_land(r, c)) continue;
            w.relief[i] = cell_relief(w, r, c);
            // Mountains and hills stand on open ground, not inside forest tiles.
            if (w.relief[i] != Relief::flat) w.replace_corners(r, c, Ground::forest, Ground::grass);
        }
    }
}

// Changes are made in place during the scan, so a corner turned grass can no longer push its later
// neighbours.
void settle_forest(World& w)
{
    // Forest edges only blend into grass, so forest keeps clear of other kinds.
    for (int r = 0; r < corner_rows; ++r) {
        for (int c = 0; c < corner_cols; ++c) {
            if (w.corner(r, c) != Ground::forest) continue;
            if (near_corner(w, r, c, [](Ground g) { return g != Ground::forest && g != Ground::grass; })) {
                w.corner(r, c) = Ground::grass;
            }
        }
    }
}

// The offset 99 gives tile choice its own hash values. A cell goes to land_tile only when all four
// of its corners are land; otherwise it goes to sea_tile.
std::vector<std::uint8_t> choose_tiles(const World& w, const Catalogue& ids)
{
    std::vector<std::uint8_t> map(static_cast<std::size_t>(map_rows * map_cols));
    for (int r = 0; r < map_rows; ++r) {
        for (int c = 0; c < map_cols; ++c) {
            const auto g = w.cell_corners(r, c);
            const std::uint32_t h = hash32(terrain_seed + 99, r, c);
            map[static_cast<std::size_t>(cell_index(r, c))] =
                w.pure_land(r, c) ? land_tile(w, ids, r, c, g, h) : sea_tile(w, ids, r, c, g, h);
        }
    }
    return map;
}

} // namespace demo
