// What finding a tile costs, each figure next to a baseline taken in the same run:
//   full redraw with the mark and the grid on   against the full redraw without (x_full_redraw, at most 1.2)
//   the tile page drawn whole                   against the full redraw without (x_full_redraw, at most 2)
//   counting a tile's cells over the whole map  against copying the 61,440 view bytes (x_view_copy, at most 1)
// A ratio column appears only when its baseline ran before, so keep the baselines in any filter.
// Run: build/bench/tile_find_bench
#include <benchmark/benchmark.h>

#include "bench/bench_viewer.h"
#include "core/blocks.h"
#include "core/tile_mark.h"
#include "render/cell_marks.h"
#include "render/tile_page.h"

namespace {
struct Baselines {
    double view_copy = 0;
    double full_redraw = 0;
};
Baselines baselines;

void BM_ViewCopyBaseline(benchmark::State& state) { baselines.view_copy = view_copy_baseline(state); }
BENCHMARK(BM_ViewCopyBaseline);

void full_redraw(benchmark::State& state, CellMarks marks, double* baseline)
{
    viewer();
    cell_marks = marks;
    const double start = cpu_seconds();
    redraw_whole_view(state);
    cell_marks = {};
    if (baseline) *baseline = seconds_per_iteration(state, start);
    report_ratio(state, "x_full_redraw", start, baselines.full_redraw);
}
void BM_FullRedrawBaseline(benchmark::State& state) { full_redraw(state, {}, &baselines.full_redraw); }
// The tile at the view's centre, so the view shows some of its cells.
void BM_FullRedrawMarkAndGrid(benchmark::State& state)
{
    full_redraw(state, {true, true, MapBuffer[512 * 51 + 256]}, nullptr);
}
BENCHMARK(BM_FullRedrawBaseline);
BENCHMARK(BM_FullRedrawMarkAndGrid);

void BM_CountTileCells(benchmark::State& state)
{
    viewer();
    std::uint8_t tile = 0;
    const double start = cpu_seconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(count_tile_cells(shown_map(), tile++));
        benchmark::ClobberMemory();
    }
    report_ratio(state, "x_view_copy", start, baselines.view_copy);
}
BENCHMARK(BM_CountTileCells);

void BM_TilePage(benchmark::State& state)
{
    viewer();
    std::uint8_t cursor = 0;
    const double start = cpu_seconds();
    for (auto _ : state) {
        draw_tile_page(cursor++);
        benchmark::ClobberMemory();
    }
    report_ratio(state, "x_full_redraw", start, baselines.full_redraw);
}
BENCHMARK(BM_TilePage);
} // namespace

BENCHMARK_MAIN();
