#pragma once

// Shortest-path search over map cells, shared by the river and road layout.

#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_map.h"

namespace demo {

inline constexpr std::int64_t unreached = std::numeric_limits<std::int64_t>::max();
inline constexpr std::size_t cell_count = static_cast<std::size_t>(map_rows * map_cols);

struct Search {
    std::vector<std::int64_t> cost = std::vector<std::int64_t>(cell_count, unreached);
    // Direction index leading back toward the search's sources; -1 at a source.
    std::vector<std::int8_t> back = std::vector<std::int8_t>(cell_count, -1);
    std::priority_queue<std::pair<std::int64_t, int>, std::vector<std::pair<std::int64_t, int>>, std::greater<>> queue;

    void seed(int cell, std::int64_t c, int back_dir)
    {
        const auto i = static_cast<std::size_t>(cell);
        if (c >= cost[i]) return;
        cost[i] = c;
        back[i] = static_cast<std::int8_t>(back_dir);
        queue.push({c, cell});
    }
};

inline std::size_t at(int cell) { return static_cast<std::size_t>(cell); }
inline int row_of(int cell) { return cell / map_cols; }
inline int col_of(int cell) { return cell % map_cols; }
inline bool has_neighbour(int cell, int d) { return on_map(row_of(cell) + step_row[d], col_of(cell) + step_col[d]); }
inline int neighbour(int cell, int d) { return cell_index(row_of(cell) + step_row[d], col_of(cell) + step_col[d]); }

// step(from, dir, to, search) gives the cost of a move or -1 to forbid it;
// returns the first settled cell for which done(cell) holds, or -1.
template <class Step, class Done>
int run_search(Search& s, Step step, Done done)
{
    while (!s.queue.empty()) {
        const auto [cost, cell] = s.queue.top();
        s.queue.pop();
        if (cost != s.cost[at(cell)]) continue;
        if (done(cell)) return cell;
        for (int d = 0; d < 4; ++d) {
            if (!has_neighbour(cell, d)) continue;
            const int next = neighbour(cell, d);
            const std::int64_t add = step(cell, d, next, s);
            if (add >= 0) s.seed(next, cost + add, opposite(d));
        }
    }
    return -1;
}

inline bool in_view(int cell)
{
    const int r = row_of(cell), c = col_of(cell);
    return r >= view_top_row && r < view_top_row + view_rows && c >= view_left_col && c < view_left_col + view_cols;
}

// Open land where a river may run or a town may stand.
inline bool river_ground(const World& w, int cell)
{
    const Relief rel = w.relief[at(cell)];
    return w.pure_land(row_of(cell), col_of(cell)) && rel != Relief::mountain && rel != Relief::snowy_mountain &&
           w.town[at(cell)] == Town::none;
}

inline bool river_near(const World& w, int cell, int radius)
{
    for (int dr = -radius; dr <= radius; ++dr) {
        for (int dc = -radius; dc <= radius; ++dc) {
            const int r = row_of(cell) + dr, c = col_of(cell) + dc;
            if (on_map(r, c) && w.river[at(cell_index(r, c))] != 0) return true;
        }
    }
    return false;
}

} // namespace demo
