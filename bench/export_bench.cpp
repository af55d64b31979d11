// What the export of the map costs against libpng alone writing the same 4096 x 816
// indexed picture with the same settings, both measured in this run. The export's
// "vs_libpng" counter is its time per picture over the baseline's (target: 1.3 at most).
// Run: build/bench/export_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <png.h>

#include "output_rule/output_files.h"
#include "parvane-demo-world/demo_world.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "tests/save_state_fixture.h"

namespace {
// The demo world loaded as the export loads it, once for both benchmarks.
struct DemoWorld {
    TemporaryDirectory directory;
    IndexedPicture map;
    PngPalette palette;
    DemoWorld()
    {
        write_file("som.zs4", make_demo_save_state());
        reset_test_host();
        load_state_for_export("som.zs4");
        map = map_picture();
        palette = shown_palette();
    }
};

DemoWorld& demo_world()
{
    static DemoWorld instance;
    return instance;
}

double baseline_seconds = 0; // per picture, from the baseline's last run

double seconds_per_iteration(std::chrono::steady_clock::time_point start, const benchmark::State& state)
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / static_cast<double>(state.iterations());
}

// libpng's own calls, nothing else: the picture already in memory, the rows handed over as they are.
void write_with_libpng_alone(const IndexedPicture& picture, const PngPalette& palette, const char* name)
{
    std::FILE* file = std::fopen(name, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width_px), static_cast<png_uint_32>(picture.height_px), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < picture.height_px; ++y)
        png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width_px);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void BM_MapBaselineLibpngAlone(benchmark::State& state)
{
    DemoWorld& world = demo_world();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) write_with_libpng_alone(world.map, world.palette, "baseline.png");
    baseline_seconds = seconds_per_iteration(start, state);
}
BENCHMARK(BM_MapBaselineLibpngAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole map export: drawn view by view, written through a temporary file, renamed.
void BM_MapExport(benchmark::State& state)
{
    demo_world();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PendingOutput output;
        if (begin_output("map.png", output) != 0) std::abort();
        const std::string failure = write_indexed_png(output.file, map_picture(), shown_palette(), 1);
        if (!failure.empty() || finish_output(output) != 0) std::abort();
    }
    if (baseline_seconds > 0) state.counters["vs_libpng"] = seconds_per_iteration(start, state) / baseline_seconds;
}
BENCHMARK(BM_MapExport)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
