/*
 * Draws the tile page and maps screen pixels and cursor keys back to its cells. place puts every
 * tile and colour square on one 9-pixel grid, and index_at inverts it, so drawing and hit-testing
 * agree through the shared constants. draw_tile_page paints the whole sheet and frames the cursor
 * tile. move_page_cursor later erases the old frame in colour 0 and draws the new one, which
 * relies on the frame lying on gap pixels that the page leaves at colour 0.
 */
#include "render/tile_page.h"

#include <algorithm>
#include <cstdio>

#include "import/colour_import.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "render/tile_image_cache.h"

namespace {
// The pitch is one more than the side, leaving a one-pixel gap after each cell; 16 per row lays
// 256 cells out as a 16 x 16 square.
constexpr int pitch = 9, per_row = 16, side = 8;
constexpr int sheet_x = 9, sheet_y = 25, squares_x = 168;
constexpr int rows_a_page_key = 4;

struct PagePlace {
    int x = 0, y = 0; // the top-left pixel of a tile or square
};

PagePlace place(int first_x, int index)
{
    // Example: tile 17 is in column 1 of row 1, so it lands at x = 9 + 9 = 18, y = 25 + 9 = 34.
    return {first_x + pitch * (index % per_row), sheet_y + pitch * (index / per_row)};
}

PagePlace tile_place(int tile) { return place(sheet_x, tile); }

PagePlace colour_place(int colour) { return place(squares_x, colour); }

std::optional<std::uint8_t> index_at(int first_x, int x, int y)
{
    const int dx = x - first_x, dy = y - sheet_y;
    if (dx < 0 || dy < 0 || dx >= pitch * per_row || dy >= pitch * per_row) return std::nullopt;
    // A remainder of 8 is the gap pixel after an 8-pixel cell, including the trailing gap of the
    // last column or row.
    if (dx % pitch == side || dy % pitch == side) return std::nullopt; // the gap
    // Example: dx 20 and dy 10 give column 2, row 1, which is index 18.
    return static_cast<std::uint8_t>(per_row * (dy / pitch) + dx / pitch);
}

void frame_tile(std::uint8_t tile, std::int16_t colour)
{
    const PagePlace p = tile_place(tile);
    // The frame runs one pixel outside the tile on every side, exactly on the surrounding gap
    // pixels.
    frame_box(static_cast<std::int16_t>(p.x - 1), static_cast<std::int16_t>(p.y - 1),
              static_cast<std::int16_t>(p.x + side), static_cast<std::int16_t>(p.y + side), colour);
}

void label(std::int16_t column, std::string_view text)
{
    set_text_colour(text_colour);
    locate_text(2, column);
    print_text(text, false);
}
} // namespace

std::optional<std::uint8_t> tile_at_page_pixel(int x, int y) { return index_at(sheet_x, x, y); }

std::optional<std::uint8_t> colour_at_page_pixel(int x, int y) { return index_at(squares_x, x, y); }

std::uint8_t moved_page_cursor(std::uint8_t cursor, std::uint8_t scan_code)
{
    int row = cursor / per_row, col = cursor % per_row;
    switch (scan_code) {
    case scan::up: --row; break;
    case scan::down: ++row; break;
    case scan::left: --col; break;
    case scan::right: ++col; break;
    case scan::page_up: row -= rows_a_page_key; break;
    case scan::page_down: row += rows_a_page_key; break;
    case scan::home: col = 0; break;
    case scan::end: col = per_row - 1; break;
    default: break;
    }
    // Clamping makes the cursor stop at the edges rather than wrap; for example PgUp from row 2
    // ends on row 0.
    row = std::clamp(row, 0, per_row - 1);
    col = std::clamp(col, 0, per_row - 1);
    return static_cast<std::uint8_t>(per_row * row + col);
}

std::string tile_cells_text(std::uint8_t tile, std::int32_t cells)
{
    char text[48];
    // snprintf cuts the text to the buffer rather than overrunning it if cells is very large.
    std::snprintf(text, sizeof text, "Tile %d (0x%02X): %d cells", tile, tile, static_cast<int>(cells));
    return text;
}

std::string colour_text(const ColourReadout& colour)
{
    std::string text = colour_readout(colour);
    // Only the first character of colour_readout's text is replaced.
    text[0] = 'C';
    return text;
}

void draw_tile_page(std::uint8_t cursor)
{
    clear_screen();
    label(2, "Tiles");
    label(22, "Colours");
    for (int i = 0; i < per_row * per_row; ++i) {
        const PagePlace t = tile_place(i), c = colour_place(i);
        put_image(static_cast<std::int16_t>(t.x), static_cast<std::int16_t>(t.y), image_bytes(tile_image(i)));
        // Each square is filled with its own index as the colour, so square i shows colour i.
        fill_box(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y),
                 static_cast<std::int16_t>(c.x + side - 1), static_cast<std::int16_t>(c.y + side - 1),
                 static_cast<std::int16_t>(i));
    }
    frame_tile(cursor, text_colour);
}

void move_page_cursor(std::uint8_t from, std::uint8_t to)
{
    // Colour 0 restores the gap pixels that the old frame covered.
    frame_tile(from, 0);
    frame_tile(to, text_colour);
}
