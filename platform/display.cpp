/*
 * Draws into ScreenPixels and ColourRegisters, the in-memory display, and checks its arguments as
 * the drawing statements demand: drawing outside graphics mode, a colour outside 0 to 255 or a
 * component above 63 calls illegal_function_call. fill_box and frame_box clip to the screen row by
 * row through fill_row, while put_image and write_dac refuse anything that does not fit. fill_box
 * and put_image count their calls in display_counters.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstring>

// Only fill_box and put_image count; frame_box draws through fill_row directly and is not counted.
DisplayCounters display_counters;

namespace {
void require(bool condition)
{
    if (!condition) illegal_function_call();
}

void require_graphics() { require(graphics_mode_on); }

// Colours are palette indices from 0 to 255; a negative value is refused, not wrapped.
void require_colour(std::int16_t colour) { require(colour >= 0 && colour <= 255); }

// Palette components have 6 bits, so 0 to 63.
void require_component(std::int16_t component) { require(component >= 0 && component <= 63); }

// Clips a horizontal run to the screen and fills it; rows off the screen are skipped.
void fill_row(int y, int x0, int x1, std::uint8_t colour)
{
    if (y < 0 || y >= screen_height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, screen_width - 1);
    if (x0 > x1) return;
    // After clipping, x0..x1 lies within the row, so the run is x1 - x0 + 1 bytes: x0 = -5, x1 = 3
    // fills pixels 0 to 3.
    std::memset(ScreenPixels + screen_width * y + x0, colour, static_cast<std::size_t>(x1 - x0 + 1));
}

// A whole tile, the image drawn most: fixed-size row copies become single moves, where a
// copy of run-time length costs a call or a string instruction per row.
void copy_tile(std::uint8_t* target, const std::uint8_t* source)
{
    // Source rows lie 8 bytes apart, target rows one screen width apart.
    for (int row = 0; row < 8; ++row) std::memcpy(target + screen_width * row, source + 8 * row, 8);
}
} // namespace

void clear_screen()
{
    require_graphics();
    std::memset(ScreenPixels, 0, sizeof ScreenPixels);
    // Clearing also moves the text cursor back to row 1, column 1.
    text_state.row = 1;
    text_state.column = 1;
}

void fill_box(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t colour)
{
    require_graphics();
    require_colour(colour);
    ++display_counters.fill_box_calls;
    // The corners may come in either order; only the rows are clipped here and fill_row clips each
    // row's columns, so (10,-3)-(2,5) fills rows 0 to 5, columns 2 to 10.
    const int top = std::max<int>(std::min(y0, y1), 0);
    const int bottom = std::min<int>(std::max(y0, y1), screen_height - 1);
    for (int y = top; y <= bottom; ++y)
        fill_row(y, std::min(x0, x1), std::max(x0, x1), static_cast<std::uint8_t>(colour));
}

void frame_box(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int16_t colour)
{
    require_graphics();
    require_colour(colour);
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    const auto c = static_cast<std::uint8_t>(colour);
    // Each side is clipped on its own, so a side off the screen vanishes and the others stay.
    fill_row(top, left, right, c);
    fill_row(bottom, left, right, c);
    // The left and right sides are drawn only where their column is on the screen; they share
    // their end pixels with the top and bottom rows and write the same colour there again.
    for (int y = std::max(top, 0); y <= std::min(bottom, screen_height - 1); ++y) {
        if (left >= 0 && left < screen_width) ScreenPixels[screen_width * y + left] = c;
        if (right >= 0 && right < screen_width) ScreenPixels[screen_width * y + right] = c;
    }
}

void put_image(std::int16_t x, std::int16_t y, const std::uint8_t* image)
{
    require_graphics();
    // The header gives the width in bits at 8 per pixel, so a stored 64 means 8 pixels; the height
    // is given in rows.
    const int width = (image[0] | image[1] << 8) / 8;
    const int height = image[2] | image[3] << 8;
    // Unlike the boxes, an image is not clipped: any part of it off the screen is refused.
    require(x >= 0 && y >= 0 && x + width - 1 <= screen_width - 1 && y + height - 1 <= screen_height - 1);
    ++display_counters.put_image_calls;
    std::uint8_t* target = ScreenPixels + screen_width * y + x;
    const std::uint8_t* source = image + 4;
    if (width == 8 && height == 8) {
        copy_tile(target, source);
        return;
    }
    for (int row = 0; row < height; ++row, source += width, target += screen_width)
        std::memcpy(target, source, static_cast<std::size_t>(width));
}

void write_dac(std::int16_t start, std::span<const std::uint8_t> components)
{
    require_graphics();
    const std::size_t count = components.size() / 3;
    // components holds red, green, blue triples, and start + count must stay within the 256
    // registers, e.g. start 250 takes at most 6 triples (18 bytes).
    require(start >= 0 && start + count <= 256 && components.size() % 3 == 0);
    // All components are checked before the first register is written.
    require(std::all_of(components.begin(), components.end(), [](std::uint8_t c) { return c <= 63; }));
    for (std::size_t i = 0; i < count; ++i)
        ColourRegisters[start + i] = {components[3 * i], components[3 * i + 1], components[3 * i + 2]};
}

void set_palette_entry(std::int16_t index, std::int16_t red, std::int16_t green, std::int16_t blue)
{
    require_graphics();
    require_colour(index);
    require_component(red);
    require_component(green);
    require_component(blue);
    ColourRegisters[index] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                              static_cast<std::uint8_t>(blue)};
}
