#pragma once
// What the viewer's benchmarks share: one viewer started on the patterned save state, the
// process's processor time, and each figure as a ratio to a baseline of the same run.
#include <benchmark/benchmark.h>

// Starts the viewer the first time it is called; every benchmark calls it first.
void viewer();

// Process CPU time, the clock Google Benchmark reports by default.
double cpu_seconds();
double seconds_per_iteration(const benchmark::State& state, double start);
// Adds a column with this benchmark's time per iteration, measured from start, over the baseline's.
void report_ratio(benchmark::State& state, const char* column, double start, double baseline_seconds);

// Draws the whole view, at the cell size it has, once an iteration.
void redraw_whole_view(benchmark::State& state);

// The floor for drawing the view: one plain copy of its 61,440 bytes into the screen;
// gives its seconds per iteration.
double view_copy_baseline(benchmark::State& state);
