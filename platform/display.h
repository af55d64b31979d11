#pragma once
// The in-memory display: the single source of truth for what the screen shows, and
// the drawing and text operations on it.
#include <cstdint>
#include <span>

#include "platform/program_end.h"
#include "platform/screen_memory.h"
#include "platform/screen_mode.h"

void clear_screen();
inline void plot_pixel(std::int16_t x, std::int16_t y, std::int16_t colour); // defined below
void fill_box(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t colour);
void frame_box(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t colour);
// image: 16-bit width in bits, 16-bit height in rows (both little-endian), then one byte per pixel.
void put_image(std::int16_t x, std::int16_t y, const std::uint8_t* image);

void write_dac(std::int16_t start, std::span<const std::uint8_t> components);
void set_palette_entry(std::int16_t index, std::int16_t red, std::int16_t green, std::int16_t blue);

// How often the costly drawing operations ran; read to measure what a redraw costs.
struct DisplayCounters {
    long put_image_calls = 0;
    long fill_box_calls = 0;
};
extern DisplayCounters display_counters;

// Inline because the overview plots one pixel per map cell, and a call costs more than the write.
inline void plot_pixel(std::int16_t x, std::int16_t y, std::int16_t colour)
{
    if (!graphics_mode_on) illegal_function_call();
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    ScreenPixels[screen_width * y + x] = static_cast<std::uint8_t>(colour);
}
