// Assembles the 256-tile set and records which tile plays which part.

#include <stdexcept>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_features.h"
#include "parvane-demo-world/demo_noise.h"
#include "parvane-demo-world/demo_palette.h"
#include "parvane-demo-world/demo_tiles.h"

namespace demo {
namespace {

// Indices follow the order in which tiles are added, so the catalogue can store one byte per tile.
// add throws once tile_count tiles are held, which keeps every index in 0..255.
class Builder {
public:
    std::uint8_t add(const Tile& t)
    {
        if (tiles_.size() >= tile_count) throw std::logic_error("tile set overflow");
        tiles_.push_back(t);
        return static_cast<std::uint8_t>(tiles_.size() - 1);
    }
    std::size_t size() const { return tiles_.size(); }
    std::vector<Tile> take() { return std::move(tiles_); }

private:
    std::vector<Tile> tiles_;
};

// These are the four masks whose set corners share a side (3 north, 5 west, 10 east, 12 south),
// where the boundary crosses the tile in a straight line.
bool is_straight(unsigned mask) { return mask == 3 || mask == 5 || mask == 10 || mask == 12; }

// Straight edges are the most common transitions, so they get a second,
// differently wobbling variant to break up long coastlines.
void add_transitions(Builder& b, MaskVariants& set, Material low, Material high, Edge edge, bool every_mask_twice)
{
    const Tile band = texture(Material::sand, 40, 0);
    // Masks 0 and 15 are uniform cells and use plain ground tiles. Both variants of a mask share
    // their textures and differ only in the variant given to blend_tiles. A call yields 14 + 4 =
    // 18 tiles, or 28 with every_mask_twice.
    for (unsigned mask = 1; mask < 15; ++mask) {
        const unsigned count = every_mask_twice || is_straight(mask) ? 2 : 1;
        for (unsigned v = 0; v < count; ++v) {
            const Tile a = texture(low, 50 + mask, 0);
            const Tile h = texture(high, 70 + mask, 0);
            set[mask].push_back(b.add(blend_tiles(a, h, mask, v, edge, band)));
        }
    }
}

void add_forest_edges(Builder& b, MaskVariants& set)
{
    // Mask 15, full forest, comes from add_ground.
    for (unsigned mask = 1; mask < 15; ++mask) {
        Tile t = paint_forest(mask, 0);
        set[mask].push_back(b.add(t));
    }
}

void add_mouths(Builder& b, Catalogue& ids)
{
    // Land corner mask and land side for each direction the sea lies in.
    constexpr unsigned land_masks[4] = {12, 5, 3, 10};
    // Sea at index 0 (north) gives mask 12, with land on the two southern corners, and land_dir is
    // opposite(sea). The coast underneath matches coast_grass variant 0.
    for (int sea = 0; sea < 4; ++sea) {
        const unsigned mask = land_masks[sea];
        const Tile coast = blend_tiles(texture(Material::shallow, 50 + mask, 0), texture(Material::grass, 70 + mask, 0),
                                       mask, 0, Edge::surf, texture(Material::sand, 40, 0));
        ids.mouth[static_cast<std::size_t>(sea)] = b.add(paint_river_mouth(coast, mask, 0, opposite(sea)));
    }
}

void add_links(Builder& b, Catalogue& ids)
{
    const Tile grass = texture(Material::grass, 11, 0);
    const Tile desert = texture(Material::desert, 12, 0);
    // Link mask 0 keeps index 0 in each array, while masks 1..15 each get a river tile and two
    // road tiles.
    for (unsigned links = 1; links < 16; ++links) {
        ids.river[links] = b.add(paint_river(links, grass));
        ids.road_grass[links] = b.add(paint_road(links, grass, false));
        ids.road_desert[links] = b.add(paint_road(links, desert, true));
    }
    ids.bridge_east_west = b.add(paint_bridge(true, grass));
    ids.bridge_north_south = b.add(paint_bridge(false, grass));
}

void add_relief(Builder& b, Catalogue& ids)
{
    for (int s = 0; s < 4; ++s) {
        ids.mountains.push_back(b.add(paint_mountain(texture(Material::grass, 20 + s, 0), s, false)));
        ids.snowy_mountains.push_back(b.add(paint_mountain(texture(Material::grass, 24 + s, 0), s, true)));
        const Tile sand = texture(Material::desert, 36 + s, 0);
        ids.desert_mountains.push_back(b.add(paint_mountain(sand, s, false)));
        // Snowy desert mountains exist only for s 0 and 1, and are drawn with shapes 1 and 2.
        if (s < 2) ids.desert_snowy_mountains.push_back(b.add(paint_mountain(sand, s + 1, true)));
    }
    for (int s = 0; s < 3; ++s) {
        ids.hills.push_back(b.add(paint_hill(texture(Material::grass, 28 + s, 1), s, false)));
    }
    for (int s = 0; s < 2; ++s) {
        ids.dunes.push_back(b.add(paint_hill(texture(Material::desert, 31 + s, 0), s, true)));
        ids.mesas.push_back(b.add(paint_mesa(texture(Material::desert, 33 + s, 0), s)));
    }
}

void add_towns(Builder& b, Catalogue& ids)
{
    const Tile grass = texture(Material::grass, 13, 0);
    ids.villages.push_back(b.add(paint_town(0, grass)));
    ids.villages.push_back(b.add(paint_town(1, grass)));
    ids.market_towns.push_back(b.add(paint_town(2, grass)));
    ids.castles.push_back(b.add(paint_town(3, grass)));
    ids.desert_towns.push_back(b.add(paint_town(4, texture(Material::desert, 14, 0))));
}

// Plain ground variants fill whatever room is left, so big areas repeat less.
void add_ground(Builder& b, Catalogue& ids)
{
    // Each pool names the catalogue list it fills, the material of its texture and the fewest
    // variants it must end with.
    struct Pool {
        Variants* ids;
        Material m;
        int minimum;
    };
    Pool pools[] = {
        {&ids.grass, Material::grass, 4},     {&ids.deep, Material::deep, 4},     {&ids.forest, Material::grass, 3},
        {&ids.shallow, Material::shallow, 3}, {&ids.desert, Material::desert, 3}, {&ids.ice, Material::ice, 2},
    };
    auto add_one = [&](Pool& p) {
        const auto n = static_cast<unsigned>(p.ids->size());
        // Forest variants are full-forest tiles, so this pool's material goes unused.
        if (p.ids == &ids.forest) {
            p.ids->push_back(b.add(paint_forest(15, n)));
        } else {
            // The first variant of each pool is left undecorated: calm areas.
            // Open water stays calm: at most one wave mark per tile.
            const bool water = p.m == Material::deep || p.m == Material::shallow;
            // Land variants get 0, 2, 3, 1, 2, ... marks and water variants get 0, 1, 0, 1, ....
            // The seed is 200 + 10 * material + n, for example 230 + n for grass.
            const int marks = n == 0 ? 0 : water ? static_cast<int>(n % 2) : 1 + static_cast<int>(n % 3);
            p.ids->push_back(b.add(texture(p.m, 200 + 10 * static_cast<unsigned>(p.m) + n, marks)));
        }
    };
    for (Pool& p : pools) {
        while (static_cast<int>(p.ids->size()) < p.minimum) add_one(p);
    }
    // The 210 tiles built before this loop leave 46 free slots. Pools 0..4 are topped up in turn,
    // ending with 14 grass, 13 deep, and 12 each of forest, shallow and desert; ice stays at 2.
    for (std::size_t i = 0; b.size() < tile_count; ++i) {
        add_one(pools[i % 5]); // polar ice needs no more than its minimum
    }
}

} // namespace

TileSet make_tile_set()
{
    Builder b;
    Catalogue ids;
    // Call order fixes every index. The transitions take 0..99, and add_ground must come last
    // because it fills whatever room is left.
    add_transitions(b, ids.deep_shallow, Material::deep, Material::shallow, Edge::dither, false);
    add_transitions(b, ids.shallow_ice, Material::shallow, Material::ice, Edge::ice_rim, false);
    add_transitions(b, ids.coast_grass, Material::shallow, Material::grass, Edge::surf, true);
    add_transitions(b, ids.coast_desert, Material::shallow, Material::desert, Edge::surf, false);
    add_transitions(b, ids.grass_desert, Material::grass, Material::desert, Edge::dither, false);
    add_forest_edges(b, ids.grass_forest);
    add_mouths(b, ids);
    add_links(b, ids);
    add_relief(b, ids);
    add_towns(b, ids);
    add_ground(b, ids);
    return {b.take(), ids};
}

} // namespace demo
