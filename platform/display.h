#pragma once
// The in-memory display: the single source of truth for what the screen shows.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;

// One colour index per pixel, row by row; pixel (x, y) is byte 320 * y + x.
// Other code may write it directly; the host shows such writes like any drawing.
extern std::uint8_t ScreenPixels[screen_width * screen_height];

// Three 6-bit components per register.
struct ColourRegister {
    std::uint8_t red, green, blue;
};
extern ColourRegister ColourRegisters[256];

// The palette the graphics mode starts with.
extern const std::array<ColourRegister, 256> vga_default_palette;

// Set only by set_graphics_mode and restore_text_mode.
extern bool graphics_mode_on;
inline bool in_graphics_mode() { return graphics_mode_on; }

void set_graphics_mode();
void restore_text_mode();

void clear_screen();
inline void plot_pixel(std::int16_t x, std::int16_t y, std::int16_t colour); // defined below
void fill_box(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t colour);
void frame_box(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t colour);
// image: 16-bit width in bits, 16-bit height in rows (both little-endian), then one byte per pixel.
void put_image(std::int16_t x, std::int16_t y, const std::uint8_t* image);

void write_dac(std::int16_t start, std::span<const std::uint8_t> components);
void set_palette_entry(std::int16_t index, std::int16_t red, std::int16_t green, std::int16_t blue);

void set_text_colour(std::int16_t colour);
void locate_text(std::int16_t row, std::int16_t column);
void print_text(std::string_view text, bool line_end);
void print_number(std::int16_t value);

// The text cursor (1-based) and colour, as the printing rules leave them.
struct TextState {
    std::int16_t row = 1;
    std::int16_t column = 1;
    std::int16_t colour = 15;
};
extern TextState text_state;

// How often the costly drawing operations ran; read to measure what a redraw costs.
struct DisplayCounters {
    long put_image_calls = 0;
    long fill_box_calls = 0;
};
extern DisplayCounters display_counters;

// The one way out: closes any open file, puts the start console back, prints the
// message (if any) on standard error where the cleared console keeps it, and ends the run.
[[noreturn]] void leave_program(int status, std::string_view message = {});

// A caller broke an operation's limits: nothing is drawn and the run stops.
[[noreturn]] void illegal_function_call();

// Inline because the overview plots one pixel per map cell, and a call costs more than the write.
inline void plot_pixel(std::int16_t x, std::int16_t y, std::int16_t colour)
{
    if (!graphics_mode_on) illegal_function_call();
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    ScreenPixels[screen_width * y + x] = static_cast<std::uint8_t>(colour);
}

// "-5 ", " 0 ", " 236 ": sign place, digits, one trailing space.
std::string number_text(std::int16_t value);
