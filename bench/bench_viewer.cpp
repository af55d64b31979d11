/*
 * Starts the viewer once per process on the patterned save state and gives each benchmark a
 * process CPU clock and a ratio column. The started viewer lives in a function-local static, so
 * the first benchmark to call viewer() pays for start-up and later ones reuse its state. A
 * baseline returns its seconds per iteration; other benchmarks pass that figure to report_ratio.
 */
#include "bench/bench_viewer.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "core/scroll_model.h"
#include "platform/screen_memory.h"
#include "render/region_renderer.h"
#include "tests/view_picture.h"

namespace {
struct StartedViewer {
    TemporaryDirectory directory;
    StartedViewer()
    {
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
        run_main_loop({});
    }
};
} // namespace

// Constructed on the first call only; every later call does nothing.
void viewer() { static StartedViewer instance; }

double cpu_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double seconds_per_iteration(const benchmark::State& state, double start)
{
    return (cpu_seconds() - start) / static_cast<double>(state.iterations());
}

void report_ratio(benchmark::State& state, const char* column, double start, double baseline_seconds)
{
    // A baseline still at 0, because it has not run yet in this process, adds no column; with 3 µs
    // over 1.5 µs the column reads 2.
    if (baseline_seconds > 0) state.counters[column] = seconds_per_iteration(state, start) / baseline_seconds;
}

void redraw_whole_view(benchmark::State& state)
{
    const Region whole{0, view_geometry.view_rows, 0, view_geometry.view_cols};
    for (auto _ : state) {
        render_region(whole);
        benchmark::ClobberMemory();
    }
}

double view_copy_baseline(benchmark::State& state)
{
    viewer();
    std::vector<std::uint8_t> source(320 * 192, 7);
    const double start = cpu_seconds();
    for (auto _ : state) {
        std::memcpy(ScreenPixels, source.data(), source.size());
        benchmark::ClobberMemory();
    }
    const double seconds = seconds_per_iteration(state, start);
    // The baseline's own column is its time over itself, so about 1.
    report_ratio(state, "x_view_copy", start, seconds);
    return seconds;
}
