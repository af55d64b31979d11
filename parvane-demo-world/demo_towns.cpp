// Towns, placed where rivers and coasts make good sites, and the roads that
// join them into networks.

#include <algorithm>
#include <cstdint>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_noise.h"
#include "parvane-demo-world/demo_search.h"
#include "parvane-demo-world/demo_towns.h"

namespace demo {
namespace {

// This seeds the town hashes: + 1 for the random part of site scores, and + 2 for each town's
// kind.
constexpr std::uint64_t town_seed = 0x20A7E5ull;
constexpr std::size_t max_towns = 48;
// Towns are settled cheapest first, so once the nearest unjoined town costs more than this, every
// other one does too and that network stops growing.
constexpr std::int64_t max_road_cost = 1200;

// Higher is a better site: by a river, by the sea, not deep in the desert.
double site_score(const World& w, int cell)
{
    // A river counts on the cell itself or its four side neighbours, and the sea on any of the
    // nine cells. Example: a hill beside river and sea with three desert corners scores 0.7 * hash
    // + 1.4 - 0.45.
    const int r = row_of(cell), c = col_of(cell);
    bool by_river = false, by_sea = false;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (!on_map(r + dr, c + dc)) continue;
            if (w.river[at(cell_index(r + dr, c + dc))] != 0 && (dr == 0 || dc == 0)) by_river = true;
            if (!w.pure_land(r + dr, c + dc)) by_sea = true;
        }
    }
    const auto g = w.cell_corners(r, c);
    const auto deserts = std::count(g.begin(), g.end(), Ground::desert);
    double score = 0.7 * hash01(town_seed + 1, cell);
    score += (by_river ? 0.8 : 0.0) + (by_sea ? 0.6 : 0.0) - (deserts >= 3 ? 0.25 : 0.0);
    if (w.relief[at(cell)] == Relief::hill) score -= 0.2;
    return score;
}

// Unlike river_ground, this lets town cells pass, so paths can end in towns and run through them.
bool road_ground(const World& w, int cell)
{
    const Relief rel = w.relief[at(cell)];
    return w.pure_land(row_of(cell), col_of(cell)) && rel != Relief::mountain && rel != Relief::snowy_mountain;
}

std::int64_t land_cost(const World& w, int cell)
{
    // Towns and roads return early, without the hill or river surcharges. Otherwise a hill with
    // two forest corners beside a river costs 18 + 14 + 6 = 38, and forest is checked before
    // desert.
    if (w.town[at(cell)] != Town::none) return 8;
    if (w.road[at(cell)] != 0) return 4; // reusing roads makes networks, not spaghetti
    const auto g = w.cell_corners(row_of(cell), col_of(cell));
    std::int64_t cost = 10;
    if (std::count(g.begin(), g.end(), Ground::forest) >= 2)
        cost = 18;
    else if (std::count(g.begin(), g.end(), Ground::desert) >= 2)
        cost = 13;
    if (w.relief[at(cell)] == Relief::hill) cost += 14;
    if (river_near(w, cell, 1)) cost += 6; // keeps roads from shadowing rivers
    return cost;
}

std::int64_t road_step(const World& w, int from, int d, int next, const Search& s)
{
    if (!road_ground(w, next)) return -1;
    // Bridges are straight: no turning or branching on a river cell.
    if (w.river[at(from)] != 0 && (s.back[at(from)] < 0 || d != opposite(s.back[at(from)]))) return -1;
    const unsigned river = w.river[at(next)];
    if (river == 0) return land_cost(w, next);
    // Odd d is east or west. A river cell may be entered only across a straight river, and a road
    // already there must run the same way: that is an existing bridge at cost 4, while a new
    // bridge costs 40.
    const unsigned along = d % 2 ? (east_bit | west_bit) : (north_bit | south_bit);
    const unsigned across = d % 2 ? (north_bit | south_bit) : (east_bit | west_bit);
    if (river != across) return -1;
    if (w.road[at(next)] != 0) return w.road[at(next)] == along ? 4 : -1;
    return 40;
}

} // namespace

void add_towns(World& w)
{
    std::vector<std::pair<double, int>> spots;
    for (int cell = 0; cell < static_cast<int>(cell_count); ++cell) {
        if (river_ground(w, cell) && w.river[at(cell)] == 0) spots.push_back({-site_score(w, cell), cell});
    }
    std::sort(spots.begin(), spots.end());

    std::vector<int> towns;
    auto far_enough = [&](int cell) {
        return std::all_of(towns.begin(), towns.end(), [&](int t) {
            const int dr = row_of(t) - row_of(cell), dc = col_of(t) - col_of(cell);
            return dr * dr + dc * dc >= 13 * 13;
        });
    };
    // The opening view gets the best-placed town inside it, a market town.
    for (const auto& [score, cell] : spots) {
        if (in_view(cell)) {
            towns.push_back(cell);
            w.town[at(cell)] = Town::market;
            break;
        }
    }
    // The view town comes up again here and is skipped, being at distance 0 from itself, but it
    // still counts toward max_towns.
    for (const auto& [score, cell] : spots) {
        if (towns.size() >= max_towns) break;
        if (!far_enough(cell)) continue;
        towns.push_back(cell);
        const std::uint32_t h = hash32(town_seed + 2, cell) % 6;
        w.town[at(cell)] = h == 0 ? Town::castle : h <= 2 ? Town::market : Town::village;
    }
    for (int cell : towns) w.replace_corners(row_of(cell), col_of(cell), Ground::forest, Ground::grass);
}

void add_roads(World& w)
{
    auto step = [&](int from, int d, int next, const Search& s) { return road_step(w, from, d, next, s); };
    std::vector<char> in_net(cell_count, 0), joined(cell_count, 0);
    for (int start = 0; start < static_cast<int>(cell_count); ++start) {
        // Joined towns are skipped, so a town that no earlier network reached starts its own.
        if (w.town[at(start)] == Town::none || joined[at(start)]) continue;
        joined[at(start)] = 1;
        in_net[at(start)] = 1;
        // Grow this town's network one nearest town at a time.
        for (;;) {
            // Each round restarts from every network cell at cost 0, so the next town found is the
            // cheapest to reach from anywhere on the network. River cells are not seeded, so no
            // road branches off a bridge.
            Search s;
            for (int cell = 0; cell < static_cast<int>(cell_count); ++cell) {
                if (in_net[at(cell)] && w.river[at(cell)] == 0) s.seed(cell, 0, -1);
            }
            const int found =
                run_search(s, step, [&](int cell) { return w.town[at(cell)] != Town::none && !joined[at(cell)]; });
            if (found < 0 || s.cost[at(found)] > max_road_cost) break;
            joined[at(found)] = 1;
            // This walks from the found town back to a source, where back is -1. It sets the link
            // bit on both cells of each step and adds the path to the network.
            for (int cur = found; s.back[at(cur)] >= 0;) {
                const int d = s.back[at(cur)];
                const int prev = neighbour(cur, d);
                w.road[at(cur)] |= static_cast<std::uint8_t>(1u << d);
                w.road[at(prev)] |= static_cast<std::uint8_t>(1u << opposite(d));
                in_net[at(cur)] = 1;
                cur = prev;
            }
        }
    }
    // Roads clear a lane through the woods.
    for (int cell = 0; cell < static_cast<int>(cell_count); ++cell) {
        if (w.road[at(cell)] != 0) w.replace_corners(row_of(cell), col_of(cell), Ground::forest, Ground::grass);
    }
}

} // namespace demo
