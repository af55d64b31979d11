// What drawing costs, each figure next to a baseline taken in the same run:
//   full redraw (960 tiles; at 4 and 2 pixels a cell 3,840 and 15,360 cells), incremental
//   redraw one row / one column / a diagonal step (and a row and a column at 2 pixels),
//   overview (table ready)             against copying the 61,440 view bytes (column x_view_copy)
//   presentation: indices to ARGB      against copying the same 256 KB with memcpy (x_memcpy)
//   start-up loads, and a reload of a saved state (read whole, tile images, full redraw)
//                                      against reading the whole file once (x_read_file)
// A ratio column appears only when its baseline ran before, so keep the baselines in any filter.
// Run: build/bench/parvane_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "bench/bench_viewer.h"
#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "core/start_up.h"
#include "import/save_state_layout.h"
#include "platform/display.h"
#include "platform/presentation_math.h"
#include "render/overview.h"
#include "render/screen_shifter.h"
#include "tests/view_picture.h"

namespace {
// Seconds per iteration of each baseline, as its latest run measured them.
struct Baselines {
    double view_copy = 0;
    double memcpy_argb = 0;
    double read_file = 0;
};
Baselines baselines;

void BM_ViewCopyBaseline(benchmark::State& state) { baselines.view_copy = view_copy_baseline(state); }
BENCHMARK(BM_ViewCopyBaseline);

void BM_FullRedraw(benchmark::State& state)
{
    viewer();
    const double start = cpu_seconds();
    redraw_whole_view(state);
    report_ratio(state, "x_view_copy", start, baselines.view_copy);
}
BENCHMARK(BM_FullRedraw);

// Zoomed out: 80 x 48 cells of 4 pixels, 160 x 96 of 2; the viewer goes back to 8 after.
void full_redraw_at(benchmark::State& state, std::int16_t cell_size)
{
    viewer();
    set_cell_size(cell_size);
    scroll.top_row = 0;
    scroll.left_col = 100;
    const double start = cpu_seconds();
    redraw_whole_view(state);
    report_ratio(state, "x_view_copy", start, baselines.view_copy);
    set_cell_size(8);
}
void BM_FullRedrawAt4(benchmark::State& state) { full_redraw_at(state, 4); }
void BM_FullRedrawAt2(benchmark::State& state) { full_redraw_at(state, 2); }
BENCHMARK(BM_FullRedrawAt4);
BENCHMARK(BM_FullRedrawAt2);

// The same on the console's plane, whose entries are two bytes apart; the viewer goes
// back to the usual layout for the benchmarks after it.
void BM_FullRedrawPlane(benchmark::State& state)
{
    viewer();
    run_start_up(plane_layout());
    run_main_loop({});
    const double start = cpu_seconds();
    redraw_whole_view(state);
    report_ratio(state, "x_view_copy", start, baselines.view_copy);
    run_start_up();
    run_main_loop({});
}
BENCHMARK(BM_FullRedrawPlane);

// Scrolls back and forth so every iteration is a real move of the given size.
void incremental(benchmark::State& state, std::int16_t rows, std::int16_t cols, std::int16_t cell_size = 8)
{
    viewer();
    set_cell_size(cell_size);
    // At 2 pixels a cell the view is 96 of the map's 102 rows high.
    scroll.top_row = cell_size == 8 ? std::int16_t{39} : std::int16_t{3};
    scroll.left_col = 236;
    scroll.drawn_top_row = scroll.top_row;
    scroll.drawn_left_col = 236;
    std::int16_t sign = 1;
    const double start = cpu_seconds();
    for (auto _ : state) {
        scroll.top_row = static_cast<std::int16_t>(scroll.top_row + sign * rows);
        scroll.left_col = static_cast<std::int16_t>(scroll.left_col + sign * cols);
        redraw_incremental();
        sign = static_cast<std::int16_t>(-sign);
        benchmark::ClobberMemory();
    }
    report_ratio(state, "x_view_copy", start, baselines.view_copy);
    set_cell_size(8);
}
void BM_IncrementalOneRow(benchmark::State& state) { incremental(state, 1, 0); }
void BM_IncrementalOneColumn(benchmark::State& state) { incremental(state, 0, 1); }
void BM_IncrementalFiveDiagonal(benchmark::State& state) { incremental(state, 5, 5); }
BENCHMARK(BM_IncrementalOneRow);
BENCHMARK(BM_IncrementalOneColumn);
BENCHMARK(BM_IncrementalFiveDiagonal);
void BM_IncrementalOneRowAt2(benchmark::State& state) { incremental(state, 1, 0, 2); }
void BM_IncrementalOneColumnAt2(benchmark::State& state) { incremental(state, 0, 1, 2); }
BENCHMARK(BM_IncrementalOneRowAt2);
BENCHMARK(BM_IncrementalOneColumnAt2);

void BM_Overview(benchmark::State& state)
{
    viewer();
    test_host.keys = {keys::nothing, Key("k")};
    show_overview(); // the colour table, once
    const double start = cpu_seconds();
    for (auto _ : state) {
        test_host.keys = {keys::nothing, Key("k")};
        show_overview();
        benchmark::ClobberMemory();
    }
    report_ratio(state, "x_view_copy", start, baselines.view_copy);
}
BENCHMARK(BM_Overview);

void BM_PresentBaselineMemcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> source(320 * 200, 1), target(320 * 200);
    const double start = cpu_seconds();
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * 4);
        benchmark::ClobberMemory();
    }
    baselines.memcpy_argb = seconds_per_iteration(state, start);
    report_ratio(state, "x_memcpy", start, baselines.memcpy_argb);
}
BENCHMARK(BM_PresentBaselineMemcpy);

void BM_PresentConvert(benchmark::State& state)
{
    viewer();
    std::vector<std::uint32_t> target(320 * 200);
    const double start = cpu_seconds();
    for (auto _ : state) {
        screen_to_argb(ScreenPixels, ColourRegisters, target.data(), 320);
        benchmark::ClobberMemory();
    }
    report_ratio(state, "x_memcpy", start, baselines.memcpy_argb);
}
BENCHMARK(BM_PresentConvert);

void BM_LoadBaselineReadFile(benchmark::State& state)
{
    viewer();
    std::vector<std::uint8_t> buffer(full_save_state_bytes);
    const double start = cpu_seconds();
    for (auto _ : state) {
        const int fd = ::open("som.zs4", O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
    baselines.read_file = seconds_per_iteration(state, start);
    report_ratio(state, "x_read_file", start, baselines.read_file);
}
BENCHMARK(BM_LoadBaselineReadFile);

void BM_StartUp(benchmark::State& state)
{
    viewer();
    const double start = cpu_seconds();
    for (auto _ : state) run_start_up();
    report_ratio(state, "x_read_file", start, baselines.read_file);
}
BENCHMARK(BM_StartUp);

// What the viewer does once a writer has finished the file, up to the picture in memory.
void BM_Reload(benchmark::State& state)
{
    viewer();
    const double start = cpu_seconds();
    for (auto _ : state) {
        test_host.keys = {keys::nothing};
        add_news({true, true});
        main_loop_pass();
        benchmark::ClobberMemory();
    }
    report_ratio(state, "x_read_file", start, baselines.read_file);
}
BENCHMARK(BM_Reload);
} // namespace

BENCHMARK_MAIN();
