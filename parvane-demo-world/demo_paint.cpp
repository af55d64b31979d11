// Ground textures, terrain transitions and forests.

#include <algorithm>
#include <cmath>
#include <vector>

#include "parvane-demo-world/demo_noise.h"
#include "parvane-demo-world/demo_paint.h"
#include "parvane-demo-world/demo_palette.h"

namespace demo {
namespace {

// Added to every hash seed used for painting, so paint hashes stay apart from the terrain and
// river hashes.
constexpr std::uint64_t paint_seed = 0x9A1E77E5ull;

// h is a hash in 0..99, so each threshold is a percentage of pixels; grass, for example, gets 20%
// dark, 16% light, 3% lightest and 61% plain.
std::uint8_t base_shade(Material m, unsigned h)
{
    switch (m) {
    case Material::deep: return h < 9 ? colour::deep_dark : h < 12 ? colour::deep_light : colour::deep;
    case Material::shallow: return h < 12 ? colour::shallow_dark : h < 20 ? colour::shallow_light : colour::shallow;
    case Material::ice: return h < 16 ? colour::ice_light : h < 24 ? colour::ice_dark : colour::ice;
    case Material::grass:
        return h < 20   ? colour::grass_dark
               : h < 36 ? colour::grass_light
               : h < 39 ? colour::grass_lightest
                        : colour::grass;
    case Material::desert: return h < 14 ? colour::desert_light : h < 23 ? colour::desert_dark : colour::desert;
    case Material::sand: return h < 18 ? colour::sand_light : h < 26 ? colour::sand_dark : colour::sand;
    }
    // Reached only for a value outside the enum's named materials.
    return colour::grass;
}

// Writes only inside the 8x8 tile. The offsets decorate picks (x 0..4, y 1..6) already keep its
// marks within it.
void put(Tile& t, int x, int y, std::uint8_t c)
{
    if (x >= 0 && x < 8 && y >= 0 && y < 8) pixel(t, x, y) = c;
}

// Small marks that keep large areas of one terrain from looking flat.
void decorate(Tile& t, Material m, std::uint32_t h)
{
    // Three parts of one hash place the mark: x = h % 5, y in 1..6 from the bits above 8, and a
    // kind 0..7 from the bits above 16. For grass, kinds 0..5 draw a tuft, 6 a yellow flower and 7
    // a white one.
    const int x = static_cast<int>(h % 5);
    const int y = 1 + static_cast<int>((h >> 8) % 6);
    const unsigned kind = (h >> 16) % 8;
    switch (m) {
    case Material::deep:
        put(t, x, y + 1, colour::deep_light);
        put(t, x + 1, y, colour::deep_glint);
        put(t, x + 2, y, colour::deep_glint);
        put(t, x + 3, y + 1, colour::deep_light);
        break;
    case Material::shallow:
        put(t, x, y + 1, colour::shallow_light);
        put(t, x + 1, y, colour::shallow_light);
        put(t, x + 2, y, colour::shallow_light);
        put(t, x + 3, y + 1, colour::shallow_light);
        break;
    case Material::ice:
        put(t, x, y, colour::ice_dark);
        put(t, x + 1, y, colour::ice_dark);
        put(t, x + 2, y + 1, colour::ice_dark);
        break;
    case Material::grass:
        if (kind < 6) { // a tuft of darker blades
            put(t, x + 1, y, colour::grass_darkest);
            put(t, x, y - 1, colour::grass_dark);
            put(t, x + 2, y - 1, colour::grass_dark);
        } else { // a flower with a lit petal
            const std::uint8_t petal = kind == 6 ? colour::flower_yellow : colour::flower_white;
            put(t, x + 1, y, petal);
            put(t, x + 1, y + 1, colour::grass_darkest);
        }
        break;
    case Material::desert:
        put(t, x, y, colour::desert_light);
        put(t, x + 1, y, colour::desert_light);
        put(t, x + 1, y + 1, colour::desert_dark);
        put(t, x + 2, y + 1, colour::desert_dark);
        put(t, x + 3, y + 1, colour::desert_dark);
        break;
    case Material::sand: put(t, x + 1, y, colour::sand_dark); break;
    }
}

// Mask bit i stands for corner i in the order NW, NE, SW, SE, matching the tables below. The
// result is the weighted share of covered corners; at the tile centre (4, 4) every corner weighs
// 0.25, so mask 1 gives 0.25.
double corner_coverage(unsigned mask, double px, double py)
{
    static constexpr double corner_x[4] = {0, 8, 0, 8};
    static constexpr double corner_y[4] = {0, 0, 8, 8};
    double total = 0.0;
    double covered = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double dx = px - corner_x[i];
        const double dy = py - corner_y[i];
        // Weights reach zero one tile away, so a point on an edge only feels
        // that edge's two corners.
        const double t = (dx * dx + dy * dy) / 64.0;
        if (t >= 1.0) continue;
        const double w = (1.0 - t) * (1.0 - t);
        total += w;
        if ((mask >> i) & 1u) covered += w;
    }
    // Yields 0 when no corner lies within 8 pixels of the point.
    return total > 0.0 ? covered / total : 0.0;
}

// Zero on every tile edge, largest in the middle.
double bump(double p)
{
    // u = 0.5 at the centre gives 16 * 0.25 * 0.25 = 1, the maximum.
    const double u = p / 8.0;
    return 16.0 * u * u * (1.0 - u) * (1.0 - u);
}

// Centre in pixel coordinates within the tile; pine selects the triangular shape, otherwise the
// crown is round.
struct Tree {
    double x, y;
    bool pine;
};

// Pixels up and to the left of the centre have a negative dx + dy and get the lighter shades, so
// crowns look lit from the top left.
std::uint8_t round_tree_shade(double dx, double dy)
{
    const double s = dx + dy;
    if (s <= -2.5) return colour::forest_lightest;
    if (s <= -1.5) return colour::forest_light;
    if (s <= 1.0) return colour::forest;
    if (s <= 2.0) return colour::forest_dark;
    return colour::forest_darkest;
}

void draw_tree(Tile& t, const Tree& tree)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const double dx = x + 0.5 - tree.x;
            const double dy = y + 0.5 - tree.y;
            if (tree.pine) {
                // A pine spans 3 pixels above and below its centre. The bottom pixel row is a
                // trunk about one pixel wide, and above it the crown's half-width grows from 0 at
                // the top to 2.75 at dy = 2.
                if (dy < -3.0 || dy > 3.0) continue;
                if (dy > 2.0) {
                    if (std::abs(dx) < 0.6) pixel(t, x, y) = colour::trunk;
                    continue;
                }
                const double half = (dy + 3.0) * 0.55;
                if (std::abs(dx) > half) continue;
                pixel(t, x, y) = dx < -0.6 ? colour::pine_light : dx > 0.6 ? colour::pine_dark : colour::pine;
            } else {
                // 6.6 makes a round 6-pixel crown rather than a square on the grid.
                if (dx * dx + dy * dy > 6.6) continue;
                pixel(t, x, y) = round_tree_shade(dx, dy);
            }
        }
    }
}

// One entry per colour that enforce_dominant may recolour, listing up to four shades it may turn
// into.
struct ShadeSiblings {
    std::uint8_t from;
    std::array<std::uint8_t, 4> to; // colour::unused marks an empty slot
};

// Where a colour's pixels may go when another colour has to dominate.
constexpr ShadeSiblings shade_siblings[] = {
    {colour::grass, {colour::grass_light, colour::grass_dark, colour::grass_lightest, colour::grass_darkest}},
    {colour::grass_light, {colour::grass_lightest, colour::grass, colour::grass_dark, colour::unused}},
    {colour::grass_dark, {colour::grass_darkest, colour::grass, colour::grass_light, colour::unused}},
    {colour::grass_darkest, {colour::grass_dark, colour::unused, colour::unused, colour::unused}},
    {colour::grass_lightest, {colour::grass_light, colour::unused, colour::unused, colour::unused}},
    {colour::desert, {colour::desert_light, colour::desert_dark, colour::sand, colour::sand_light}},
    {colour::desert_light, {colour::desert, colour::sand_light, colour::sand, colour::unused}},
    {colour::desert_dark, {colour::desert_shadow, colour::desert, colour::sand_dark, colour::unused}},
    {colour::road, {colour::road_light, colour::road_dark, colour::unused, colour::unused}},
    {colour::road_light, {colour::road, colour::road_dark, colour::unused, colour::unused}},
    {colour::road_dark, {colour::road, colour::road_light, colour::unused, colour::unused}},
    {colour::rock, {colour::rock_light, colour::rock_dark, colour::unused, colour::unused}},
    {colour::rock_light, {colour::rock_lightest, colour::rock, colour::unused, colour::unused}},
    {colour::rock_dark, {colour::rock_darkest, colour::rock, colour::unused, colour::unused}},
    {colour::stone, {colour::stone_dark, colour::rock_light, colour::unused, colour::unused}},
    {colour::forest, {colour::forest_light, colour::forest_dark, colour::unused, colour::unused}},
    {colour::forest_light, {colour::forest_lightest, colour::forest, colour::unused, colour::unused}},
    {colour::forest_dark, {colour::forest_darkest, colour::forest, colour::unused, colour::unused}},
    {colour::shallow, {colour::shallow_light, colour::shallow_dark, colour::unused, colour::unused}},
    {colour::deep, {colour::deep_light, colour::deep_dark, colour::unused, colour::unused}},
    {colour::snow_shadow, {colour::ice_dark, colour::snow, colour::unused, colour::unused}},
    {colour::hill, {colour::hill_light, colour::hill_dark, colour::unused, colour::unused}},
    {colour::hill_dark, {colour::hill, colour::grass_dark, colour::unused, colour::unused}},
    {colour::sand, {colour::sand_light, colour::sand_dark, colour::unused, colour::unused}},
    {colour::wall, {colour::wall_dark, colour::sand_light, colour::unused, colour::unused}},
    {colour::adobe, {colour::adobe_dark, colour::desert_light, colour::unused, colour::unused}},
    {colour::mesa, {colour::mesa_light, colour::mesa_dark, colour::unused, colour::unused}},
    {colour::mesa_dark, {colour::mesa, colour::desert_shadow, colour::unused, colour::unused}},
    {colour::river, {colour::river_light, colour::shallow, colour::unused, colour::unused}},
};

} // namespace

// Same material and seed always give the same tile; salt keeps two materials painted with one seed
// from sharing a pattern.
Tile texture(Material m, std::uint32_t seed, int decorations)
{
    Tile t{};
    const auto salt = static_cast<std::int64_t>(m);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            pixel(t, x, y) = base_shade(m, hash32(paint_seed + seed, salt, x, y) % 100);
        }
    }
    for (int i = 0; i < decorations; ++i) {
        // Index 100 + i cannot match a pixel hash's x, which stays in 0..7, so decoration
        // placement does not repeat the base-shade pattern.
        decorate(t, m, hash32(paint_seed + seed, salt, 100 + i));
    }
    return t;
}

// The wave terms are fixed offsets from 0.5 coverage, wobbling the boundary so it is not a smooth
// curve.
double boundary_level(unsigned mask, double px, double py, unsigned variant)
{
    // All terms repeat every 8 pixels, so both sides of a tile edge agree.
    double w = 0.08 * wave(px / 8.0 + 0.13) + 0.07 * wave(py / 8.0 + 0.37) + 0.05 * wave((px + py) / 8.0 + 0.71) +
               0.05 * wave((px - py) / 8.0 + 0.2);
    // Variant 0 adds nothing. bump is zero on every tile edge, so other variants only reshape the
    // interior and still join their neighbours.
    if (variant != 0) {
        w += 0.2 * bump(px) * bump(py) * wave(px / 4.0 + py / 8.0 + 0.37 * variant);
    }
    // Subtracting 0.5 puts the boundary where the corners in mask cover half the weight.
    return corner_coverage(mask, px, py) + w - 0.5;
}

// Pixels with a positive level take high, the rest take low; edge then restyles the pixels near
// the boundary. band is read only by Edge::surf.
Tile blend_tiles(const Tile& low, const Tile& high, unsigned mask, unsigned variant, Edge edge, const Tile& band)
{
    Tile t{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const auto i = static_cast<std::size_t>(y * 8 + x);
            const double g = boundary_level(mask, x + 0.5, y + 0.5, variant);
            // Seeded by mask and variant so each shape gets its own foam pattern.
            const unsigned h = hash32(paint_seed, mask * 16 + variant, x, y) % 100;
            std::uint8_t c = g > 0.0 ? high[i] : low[i];
            switch (edge) {
            case Edge::dither:
                // A checkerboard seam softens the line between similar terrains.
                if (std::abs(g) < 0.05 && (x + y) % 2 == 0) c = g > 0.0 ? low[i] : high[i];
                break;
            case Edge::surf:
                // A strip just inside the high side copies band, and a thinner strip just outside
                // becomes foam on 55% of pixels, light shallow water otherwise.
                if (g > 0.0 && g < 0.24)
                    c = band[i];
                else if (g <= 0.0 && g > -0.1)
                    c = h < 55 ? colour::foam : colour::shallow_light;
                break;
            case Edge::ice_rim:
                // A narrow rim of dark ice on the ice side and of light shallow water on the water
                // side.
                if (g > 0.0 && g < 0.08)
                    c = colour::ice_dark;
                else if (g <= 0.0 && g > -0.06)
                    c = colour::shallow_light;
                break;
            }
            t[i] = c;
        }
    }
    return t;
}

Tile paint_forest(unsigned mask, unsigned variant)
{
    // Grass with one decoration fills the part outside the forest; seed 300 + mask varies that
    // grass by shape.
    Tile t = texture(Material::grass, 300 + mask, 1);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (boundary_level(mask, x + 0.5, y + 0.5, 0) > 0.0) {
                // The forest floor hash ignores mask and variant, so a pixel gets the same shade
                // in every forest tile and floors meet without seams.
                pixel(t, x, y) = hash32(paint_seed, 7, x, y) % 2 ? colour::forest_darkest : colour::forest_dark;
            }
        }
    }
    // Trees sit on a 4-pixel lattice. Those on edges and corners are shared
    // with the neighbouring tile, which makes the same choice for them; only
    // the middle tree may vary between variants.
    std::vector<Tree> trees;
    for (int j = 0; j <= 2; ++j) {
        for (int i = 0; i <= 2; ++i) {
            Tree tree{4.0 * i, 4.0 * j, false};
            // A lattice point outside the forest area gets no tree, so a mask with only NW covered
            // keeps the corner tree and drops the far ones.
            if (boundary_level(mask, tree.x, tree.y, 0) <= 0.0) continue;
            if (i == 1 && j == 1 && variant != 0) {
                const std::uint32_t h = hash32(paint_seed, 11, variant);
                // Shifts the middle tree by -1, 0 or 1 pixel on each axis. Variants 2, 5, 8 and so
                // on make it a pine.
                tree.x += static_cast<int>(h % 3) - 1;
                tree.y += static_cast<int>((h >> 4) % 3) - 1;
                tree.pine = variant % 3 == 2;
            }
            trees.push_back(tree);
        }
    }
    // Trees are drawn row by row from the top, so lower crowns overlap the ones above them.
    for (const Tree& tree : trees) draw_tree(t, tree);
    // Lit crowns outnumber the mid-green; the overview should show dark woods.
    if (mask == 15) enforce_dominant(t, colour::forest);
    return t;
}

// Counts every index, and the strict comparison keeps the lowest index on a tie.
std::uint8_t dominant_colour(const Tile& t)
{
    std::array<int, 256> count{};
    for (std::uint8_t c : t) ++count[c];
    std::size_t best = 0;
    for (std::size_t c = 1; c < count.size(); ++c) {
        if (count[c] > count[best]) best = c;
    }
    return static_cast<std::uint8_t>(best);
}

bool enforce_dominant(Tile& t, std::uint8_t want)
{
    // Each pass moves one rival pixel. The guard bounds the passes, and false comes back if the
    // rival has no sibling entry or no sibling has room.
    for (int guard = 0; guard < 256; ++guard) {
        std::array<int, 256> count{};
        for (std::uint8_t c : t) ++count[c];
        int rival = -1;
        for (int c = 0; c < 256; ++c) {
            if (c == want) continue;
            // Ties go to the lower index, so a lower rival must be beaten outright.
            if (count[c] > count[want] || (count[c] == count[want] && c < want)) {
                rival = c;
                break;
            }
        }
        if (rival < 0) return true;
        const ShadeSiblings* sib = nullptr;
        for (const ShadeSiblings& s : shade_siblings) {
            // Finds the sibling row for the rival; a colour with no row cannot be recoloured.
            if (s.from == rival) sib = &s;
        }
        if (sib == nullptr) return false;
        // The emptiest sibling that stays clear of `want` after taking a pixel.
        int target = -1;
        for (std::uint8_t to : sib->to) {
            // Skips a sibling that would reach want's count after taking a pixel. With want at 20,
            // a sibling at 19 is skipped and one at 10 may take the pixel.
            if (to == colour::unused || to == want || count[to] + 1 >= count[want]) continue;
            if (target < 0 || count[to] < count[target]) target = to;
        }
        if (target < 0) return false;
        // Take the pixel picked by a hash so the change is scattered.
        std::vector<std::size_t> spots;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == rival) spots.push_back(i);
        }
        // Choosing by a hash of the pass and the rival keeps the result the same on every run.
        t[spots[hash32(paint_seed, guard, rival) % spots.size()]] = static_cast<std::uint8_t>(target);
    }
    return false;
}

} // namespace demo
