// Rivers: each found by a search upstream from the coast, then bent into
// meanders, ending in the sea or in a river laid before it.

#include <algorithm>
#include <cstdint>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_noise.h"
#include "parvane-demo-world/demo_rivers.h"
#include "parvane-demo-world/demo_search.h"

namespace demo {
namespace {

constexpr std::uint64_t river_seed = 0x20A7E5ull;
constexpr int max_rivers = 28;

// A river can only end in a coast cell with a straight shore; returns the
// direction of its land side, or -1.
int mouth_land_dir(const World& w, int cell)
{
    const auto g = w.cell_corners(row_of(cell), col_of(cell));
    unsigned land = 0;
    for (unsigned k = 0; k < 4; ++k) {
        if (is_land(g[k]))
            land |= 1u << k;
        else if (g[k] != Ground::shallow)
            return -1;
    }
    int dir;
    switch (land) {
    case 12: dir = 2; break;
    case 3: dir = 0; break;
    case 10: dir = 1; break;
    case 5: dir = 3; break;
    default: return -1;
    }
    if (w.river[at(cell)] != 0 || !has_neighbour(cell, dir)) return -1;
    const int inland = neighbour(cell, dir);
    if (!river_ground(w, inland) || w.river[at(inland)] != 0) return -1;
    return dir;
}

// Height draws rivers into valleys and a toll on shore cells stops them
// running along the beach. The noise is looked up on rotated axes: value
// noise has its lows along its lattice lines, which would make rivers run
// along rows and columns.
std::int64_t river_cost(const World& w, int cell)
{
    const double x = col_of(cell), y = row_of(cell);
    const double wander = fbm((0.8 * x + 0.6 * y) / 3.0, (0.8 * y - 0.6 * x) / 3.0, river_seed, 2);
    const double h = std::max(0.0, w.height[at(cell)]);
    // Nearly free in the noise's lows, so detours through them pay off.
    const double high = std::max(0.0, wander - 0.38);
    const std::int64_t cost = 1 + static_cast<std::int64_t>(600.0 * high * high + 15.0 * h);
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = row_of(cell) + dr, c = col_of(cell) + dc;
            if (on_map(r, c) && !w.pure_land(r, c)) return cost + 60;
        }
    }
    return cost;
}

// Searches upstream from river mouths (all, or only `mouth`) and from the
// rivers already laid, which new ones may join as tributaries.
Search search_upstream(const World& w, int mouth, bool view_only)
{
    Search s;
    for (int cell = 0; cell < static_cast<int>(cell_count); ++cell) {
        if (w.river[at(cell)] != 0 && w.pure_land(row_of(cell), col_of(cell))) s.seed(cell, 0, -1);
        if (mouth >= 0 && cell != mouth) continue;
        const int dir = mouth_land_dir(w, cell);
        if (dir < 0) continue;
        const int inland = neighbour(cell, dir);
        s.seed(inland, river_cost(w, inland), opposite(dir));
    }
    run_search(
        s,
        [&](int, int, int next, const Search&) -> std::int64_t {
            if (view_only && !in_view(next)) return -1;
            if (!river_ground(w, next) || w.river[at(next)] != 0) return -1;
            return river_cost(w, next);
        },
        [](int) { return false; });
    return s;
}

// Cells from `source` down to the sea or to the river it joins.
std::vector<int> downstream(const World& w, const Search& s, int source)
{
    std::vector<int> path;
    if (s.cost[at(source)] == unreached) return path;
    path.push_back(source);
    for (int cur = source; s.back[at(cur)] >= 0;) {
        cur = neighbour(cur, s.back[at(cur)]);
        path.push_back(cur);
        if (!w.pure_land(row_of(cur), col_of(cur)) || w.river[at(cur)] != 0) break;
    }
    return path;
}

int dir_between(int from, int to)
{
    for (int d = 0; d < 4; ++d) {
        if (has_neighbour(from, d) && neighbour(from, d) == to) return d;
    }
    return 0;
}

// Whether a stretch pushed sideways may replace path[i..i+k]: open ground,
// touching no other river and no other part of this one.
bool bulge_fits(const World& w, const std::vector<int>& path, std::size_t i, std::size_t k,
                const std::vector<int>& bulge, bool view_only)
{
    for (int n : bulge) {
        if (!river_ground(w, n) || w.river[at(n)] != 0 || (view_only && !in_view(n))) return false;
        for (int d = 0; d < 4; ++d) {
            if (!has_neighbour(n, d)) continue;
            const int m = neighbour(n, d);
            if (w.river[at(m)] != 0) return false;
            for (std::size_t q = 0; q < path.size(); ++q) {
                if (path[q] == m && (q < i || q > i + k)) return false;
            }
        }
    }
    return true;
}

// Shortest paths run straight wherever they can; pushing straight stretches
// one cell sideways, again and again, turns them into meanders.
std::vector<int> meander(const World& w, std::vector<int> path, int salt, bool view_only, int tries_per_cell)
{
    const int tries = tries_per_cell * static_cast<int>(path.size());
    for (int attempt = 0; attempt < tries && path.size() >= 5; ++attempt) {
        const std::uint32_t h = hash32(river_seed + 3, salt, attempt);
        // The last step, into the sea or the river joined, stays as it is.
        const std::size_t last = path.size() - 2;
        const std::size_t i = h % last;
        const std::size_t k = 2 + (h >> 8) % 3;
        if (i + k > last) continue;
        const int d = dir_between(path[i], path[i + 1]);
        bool straight = true;
        for (std::size_t j = 1; j < k; ++j) straight = straight && dir_between(path[i + j], path[i + j + 1]) == d;
        if (!straight) continue;
        const int side = (d + ((h >> 12) & 1u ? 1 : 3)) % 4;
        std::vector<int> bulge;
        for (std::size_t j = 0; j <= k && has_neighbour(path[i + j], side); ++j) {
            bulge.push_back(neighbour(path[i + j], side));
        }
        if (bulge.size() != k + 1 || !bulge_fits(w, path, i, k, bulge, view_only)) continue;
        std::vector<int> bent(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(i + 1));
        bent.insert(bent.end(), bulge.begin(), bulge.end());
        bent.insert(bent.end(), path.begin() + static_cast<std::ptrdiff_t>(i + k), path.end());
        path = std::move(bent);
    }
    return path;
}

void lay_river(World& w, const std::vector<int>& path)
{
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const int d = dir_between(path[i], path[i + 1]);
        w.river[at(path[i])] |= static_cast<std::uint8_t>(1u << d);
        w.river[at(path[i + 1])] |= static_cast<std::uint8_t>(1u << opposite(d));
    }
    // River tiles are drawn on grass: a green valley even through desert.
    for (int cell : path) {
        w.replace_corners(row_of(cell), col_of(cell), Ground::forest, Ground::grass);
        w.replace_corners(row_of(cell), col_of(cell), Ground::desert, Ground::grass);
    }
}

bool beside_mountain(const World& w, int cell)
{
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = row_of(cell) + dr, c = col_of(cell) + dc;
            if (!on_map(r, c)) continue;
            const Relief rel = w.relief[at(cell_index(r, c))];
            if (rel == Relief::mountain || rel == Relief::snowy_mountain) return true;
        }
    }
    return false;
}

// The opening view gets a river that crosses as much of it as possible.
void add_view_river(World& w)
{
    std::vector<int> best;
    int best_span = -1;
    for (int mouth = 0; mouth < static_cast<int>(cell_count); ++mouth) {
        if (!in_view(mouth) || mouth_land_dir(w, mouth) < 0) continue;
        const Search s = search_upstream(w, mouth, true);
        for (int src = 0; src < static_cast<int>(cell_count); ++src) {
            if (!in_view(src) || s.cost[at(src)] == unreached) continue;
            const int dr = row_of(src) - row_of(mouth), dc = col_of(src) - col_of(mouth);
            // Rivers starting at the foot of the mountains are preferred.
            const int span = dr * dr + dc * dc + (beside_mountain(w, src) ? 300 : 0);
            if (span <= best_span) continue;
            std::vector<int> path = downstream(w, s, src);
            if (path.size() > 40) continue;
            best = std::move(path);
            best_span = span;
        }
    }
    if (!best.empty()) lay_river(w, meander(w, best, 0, true, 3));
}

} // namespace

void add_rivers(World& w)
{
    add_view_river(w);
    std::vector<std::pair<std::uint32_t, int>> sources;
    for (int cell = 0; cell < static_cast<int>(cell_count); ++cell) {
        if (!river_ground(w, cell)) continue;
        if (beside_mountain(w, cell) || w.height[at(cell)] > 0.32) {
            sources.push_back({hash32(river_seed, cell), cell});
        }
    }
    std::sort(sources.begin(), sources.end());
    Search s = search_upstream(w, -1, false);
    int laid = 0;
    for (const auto& [order, src] : sources) {
        if (laid >= max_rivers) break;
        if (river_near(w, src, 4)) continue;
        const std::vector<int> path = downstream(w, s, src);
        if (path.size() < 8 || path.size() > 80) continue;
        lay_river(w, meander(w, path, src, false, 2));
        ++laid;
        s = search_upstream(w, -1, false);
    }
}

} // namespace demo
