// The demo save-state: its layout, and that the world it holds is drawn and
// wired up the way the viewer and its users rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_map.h"
#include "parvane-demo-world/demo_paint.h"
#include "parvane-demo-world/demo_palette.h"
#include "parvane-demo-world/demo_tiles.h"
#include "parvane-demo-world/demo_world.h"

namespace {

constexpr std::size_t file_bytes = 199699;
constexpr std::size_t palette_offset = 1560;
constexpr std::size_t map_offset = 68627;
constexpr std::size_t video_offset = 134163;
constexpr int map_rows = 102;
constexpr int map_cols = 512;

const std::vector<std::uint8_t>& file()
{
    static const std::vector<std::uint8_t> bytes = make_demo_save_state();
    return bytes;
}

std::uint16_t colour_word(int n)
{
    return static_cast<std::uint16_t>(file()[palette_offset + 2 * n] | (file()[palette_offset + 2 * n + 1] << 8));
}
std::uint8_t cell(int r, int c) { return file()[map_offset + 512 * static_cast<std::size_t>(r) + c]; }
std::uint8_t tile_pixel(int t, int p) { return file()[video_offset + 128 * static_cast<std::size_t>(t) + 2 * p + 1]; }

const demo::Catalogue& ids()
{
    static const demo::TileSet set = demo::make_tile_set();
    return set.ids;
}

// Link masks of the tiles that carry rivers (mouths reach the sea side too).
std::map<std::uint8_t, unsigned> river_tiles()
{
    std::map<std::uint8_t, unsigned> links;
    for (unsigned m = 1; m < 16; ++m) links[ids().river[m]] = m;
    links[ids().bridge_east_west] = demo::north_bit | demo::south_bit;
    links[ids().bridge_north_south] = demo::east_bit | demo::west_bit;
    // A mouth's mask holds only the direction opposite its sea index, so the walk below never
    // steps out of a mouth into the sea; a bridge carries the river across its road, so the
    // east-west bridge links north and south.
    for (int sea = 0; sea < 4; ++sea) links[ids().mouth[static_cast<std::size_t>(sea)]] = 1u << demo::opposite(sea);
    return links;
}

} // namespace

// Only three regions may hold nonzero bytes: the 512 palette bytes, the 102 × 512 map cells, and
// the odd byte of each two-byte tile pixel in the 32768 video bytes. ASSERT stops at the first
// stray byte, so one fault reports once rather than thousands of times.
TEST(DemoWorld, HasTheSaveStateLayoutWithEverythingElseZero)
{
    ASSERT_EQ(file().size(), file_bytes);
    for (std::size_t i = 0; i < file_bytes; ++i) {
        const bool colour = i >= palette_offset && i < palette_offset + 512;
        const bool map = i >= map_offset && i < map_offset + map_rows * map_cols;
        const bool pixel = i >= video_offset && i < video_offset + 32768 && (i - video_offset) % 2 == 1;
        if (!colour && !map && !pixel) {
            ASSERT_EQ(file()[i], 0) << "at byte " << i;
        }
    }
}

// A fresh build is compared with the cached one, so generation must not depend on time, randomness
// or memory addresses.
TEST(DemoWorld, IsTheSameEveryTime) { EXPECT_EQ(make_demo_save_state(), file()); }

TEST(DemoWorld, ColoursAre15BitAndTilesNeverUseColourZeroOrAnUnsetColour)
{
    // Bit 15 must be clear, which leaves five bits each for three channels.
    for (int n = 0; n < 256; ++n) EXPECT_EQ(colour_word(n) & 0x8000, 0) << "colour " << n;
    for (int t = 0; t < 256; ++t) {
        for (int p = 0; p < 64; ++p) {
            const int c = tile_pixel(t, p);
            // Every pixel of all 256 tiles must name a nonzero colour index whose palette word is
            // also nonzero.
            ASSERT_NE(c, 0) << "tile " << t;
            ASSERT_NE(colour_word(c), 0) << "tile " << t << " uses unset colour " << c;
        }
    }
}

TEST(DemoWorld, BrightestColourIsBrightEnoughForText)
{
    int best = -1;
    for (int n = 0; n < 256; ++n) {
        const int w = colour_word(n);
        // Each five-bit channel is at most 31, so the doubled sum peaks at 186. Reaching 170 needs
        // a channel sum of at least 85, for example 29 + 28 + 28.
        best = std::max(best, 2 * ((w & 31) + ((w >> 5) & 31) + ((w >> 10) & 31)));
    }
    EXPECT_GE(best, 170);
}

TEST(DemoWorld, TransitionBoundariesMeetAcrossTileEdges)
{
    // Bits of the corners on each edge: west, east, north, south.
    auto edge = [](unsigned mask, unsigned a, unsigned b) { return ((mask >> a) & 1u) | (((mask >> b) & 1u) << 1); };
    // Every pair of the 16 corner masks is tried. The first check puts the tiles side by side: the
    // left tile's bits 1 and 3 must equal the right tile's bits 0 and 2. Its boundary at x = 8
    // must then match the right tile's at x = 0 along the shared edge, in half-pixel steps.
    for (unsigned left = 0; left < 16; ++left) {
        for (unsigned right = 0; right < 16; ++right) {
            // Only the left tile's v varies, while the right tile's stays 0, so the level on an
            // edge must not depend on v.
            for (unsigned v = 0; v < 3; ++v) {
                for (double t = 0.0; t <= 8.0; t += 0.5) {
                    if (edge(left, 1, 3) == edge(right, 0, 2)) {
                        EXPECT_NEAR(demo::boundary_level(left, 8.0, t, v), demo::boundary_level(right, 0.0, t, 0),
                                    1e-9);
                    }
                    // The same check for stacked tiles: the upper tile's bits 2 and 3 against the
                    // lower tile's bits 0 and 1, at y = 8 and y = 0.
                    if (edge(left, 2, 3) == edge(right, 0, 1)) {
                        EXPECT_NEAR(demo::boundary_level(left, t, 8.0, v), demo::boundary_level(right, t, 0.0, 0),
                                    1e-9);
                    }
                }
            }
        }
    }
}

TEST(DemoWorld, OverviewColoursNameTheTerrain)
{
    const demo::TileSet set = demo::make_tile_set();
    // Every tile in a group must have the group's overview colour as its most frequent colour.
    auto expect_all = [&](const demo::Variants& tiles, std::uint8_t want, const char* what) {
        for (std::uint8_t t : tiles) EXPECT_EQ(demo::dominant_colour(set.tiles[t]), want) << what << " tile " << int(t);
    };
    expect_all(ids().deep, demo::colour::deep, "deep sea");
    expect_all(ids().shallow, demo::colour::shallow, "shallow sea");
    expect_all(ids().grass, demo::colour::grass, "grass");
    expect_all(ids().desert, demo::colour::desert, "desert");
    expect_all(ids().forest, demo::colour::forest, "forest");
    expect_all(ids().mountains, demo::colour::rock, "mountain");
    expect_all(ids().snowy_mountains, demo::colour::snow, "snowy mountain");
    for (const auto* towns : {&ids().villages, &ids().market_towns, &ids().castles, &ids().desert_towns}) {
        expect_all(*towns, demo::colour::roof, "town");
    }
    // Masks 1 to 15 are checked; mask 0 is not a river or road piece.
    for (unsigned m = 1; m < 16; ++m) {
        EXPECT_EQ(demo::dominant_colour(set.tiles[ids().river[m]]), demo::colour::river) << "river " << m;
        EXPECT_EQ(demo::dominant_colour(set.tiles[ids().road_grass[m]]), demo::colour::road) << "road " << m;
        EXPECT_EQ(demo::dominant_colour(set.tiles[ids().road_desert[m]]), demo::colour::road_dark) << "track " << m;
    }
}

TEST(DemoWorld, RiversJoinUpAndEveryRiverReachesTheSea)
{
    const auto links = river_tiles();
    // Each river cell gets the number of the connected river it belongs to, found by a depth-first
    // walk from the first unlabelled river cell.
    std::vector<int> component(map_rows * map_cols, -1);
    int components = 0;
    for (int start = 0; start < map_rows * map_cols; ++start) {
        // Cells that carry no river, or that an earlier walk already reached, start no new walk.
        if (!links.count(cell(start / map_cols, start % map_cols)) || component[static_cast<std::size_t>(start)] >= 0)
            continue;
        bool has_mouth = false;
        std::vector<int> stack{start};
        component[static_cast<std::size_t>(start)] = components;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int r = at / map_cols, c = at % map_cols;
            const std::uint8_t tile = cell(r, c);
            has_mouth |= std::count(ids().mouth.begin(), ids().mouth.end(), tile) > 0;
            for (int d = 0; d < 4; ++d) {
                // The walk follows only the directions set in the tile's mask.
                if (!((links.at(tile) >> d) & 1u)) continue;
                const int rr = r + demo::step_row[d], cc = c + demo::step_col[d];
                // A river must not run off the map edge.
                ASSERT_TRUE(rr >= 0 && rr < map_rows && cc >= 0 && cc < map_cols);
                const auto next = links.find(cell(rr, cc));
                // The neighbour must carry a river and link back, so every join is two-sided; a
                // river that points into grass or sea fails here.
                ASSERT_TRUE(next != links.end() && ((next->second >> demo::opposite(d)) & 1u))
                    << "river at " << r << "," << c << " runs into a cell that does not carry it on";
                if (component[static_cast<std::size_t>(rr * map_cols + cc)] < 0) {
                    component[static_cast<std::size_t>(rr * map_cols + cc)] = components;
                    stack.push_back(rr * map_cols + cc);
                }
            }
        }
        EXPECT_TRUE(has_mouth) << "the river through " << start / map_cols << "," << start % map_cols
                               << " never reaches the sea";
        ++components;
    }
    // At least ten separate river systems must exist, each with a mouth.
    EXPECT_GE(components, 10);
}

TEST(DemoWorld, OpeningViewHasCoastRiverAndTown)
{
    std::vector<std::uint8_t> coast, towns;
    for (const auto& v : ids().coast_grass) coast.insert(coast.end(), v.begin(), v.end());
    for (const auto& v : ids().coast_desert) coast.insert(coast.end(), v.begin(), v.end());
    for (const auto* t : {&ids().villages, &ids().market_towns, &ids().castles, &ids().desert_towns}) {
        towns.insert(towns.end(), t->begin(), t->end());
    }
    const auto rivers = river_tiles();
    int coast_cells = 0, river_cells = 0, town_cells = 0;
    // A block of 24 rows from row 39 and 40 columns from column 236, 960 cells, must hold at least
    // 20 coast cells, 10 river cells and one town cell. River cells include bridges and mouths.
    for (int r = 39; r < 39 + 24; ++r) {
        for (int c = 236; c < 236 + 40; ++c) {
            const std::uint8_t t = cell(r, c);
            coast_cells += std::count(coast.begin(), coast.end(), t) > 0;
            river_cells += rivers.count(t) > 0;
            town_cells += std::count(towns.begin(), towns.end(), t) > 0;
        }
    }
    EXPECT_GE(coast_cells, 20);
    EXPECT_GE(river_cells, 10);
    EXPECT_GE(town_cells, 1);
}
