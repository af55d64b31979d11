/*
 * Works out, without the renderer, what the viewer's screen must show, and reads the screen back
 * for tests. expected_view maps each view pixel to a map cell and a scaled tile pixel.
 * expected_marked_view starts from that picture and paints grid dots and cell borders over it.
 * expected_overview uses on_start_view_frame for the frame it draws on top. The builders read the
 * loaded globals MapBuffer, TileColourTable, view_geometry and text_colour. screen_view and
 * screen_text read ScreenPixels, so a viewer must be started before any of them is called.
 */
#include "tests/view_picture.h"

#include <algorithm>

#include "core/blocks.h"
#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "platform/display.h"
#include "platform/font.h"
#include "render/overview.h"
#include "render/tile_image_cache.h"

// Fills video memory and the whole 102 x 512 map with patterns, so that neighbouring tiles and
// cells rarely hold the same byte.
SaveState patterned_save_state()
{
    SaveState state;
    // 256 tiles of 128 bytes each.
    state.vram.resize(32768);
    for (int t = 0; t < 256; ++t)
        for (int p = 0; p < 64; ++p)
            state.vram[128 * t + 2 * p + 1] = static_cast<std::uint8_t>(1 + (t * 7 + p * 3) % 250);
    for (int r = 0; r < 102; ++r)
        for (int c = 0; c < 512; ++c) state.set_cell(r, c, static_cast<std::uint8_t>(r * 31 + c * 17 + c / 256));
    return state;
}

// For each pixel of the 320 x 192 view, finds the cell it falls in at s pixels a cell. Cells off
// the map stay 0. Otherwise the pixel is taken from that cell's 8 x 8 tile, with its offset in the
// cell scaled by 8 / s.
std::vector<std::uint8_t> expected_view(std::int16_t top_row, std::int16_t left_col, int cell_size)
{
    const int s = cell_size;
    const ViewGeometry& g = view_geometry;
    std::vector<std::uint8_t> view(320 * 192, 0);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) {
            const int row = top_row + y / s, col = left_col + x / s;
            if (row < 0 || row >= g.map_rows || col < 0 || col >= g.map_cols) continue;
            const int t = MapBuffer[row * g.map_cols + col];
            // The offset is (y % s) * 8 / s, evaluated left to right. At s = 2 the cell's pixels 0
            // and 1 take tile pixels 0 and 4. At s = 4, x = 6 is offset 2 in its cell and reads
            // tile column 4.
            view[320 * y + x] = tile_image(t).pixels[8 * (y % s * 8 / s) + x % s * 8 / s];
        }
    return view;
}

// Paints text_colour over expected_view. It draws grid dots and the border pixels of marked or
// listed cells. Here the map is taken as 102 x 512 whatever view_geometry says.
std::vector<std::uint8_t> expected_marked_view(int top_row, int left_col, std::optional<int> mark, bool grid,
                                               int cell_size, const std::vector<MapCell>& outlined)
{
    const int s = cell_size;
    std::vector<std::uint8_t> view =
        expected_view(static_cast<std::int16_t>(top_row), static_cast<std::int16_t>(left_col), s);
    const auto colour = static_cast<std::uint8_t>(text_colour);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) {
            const int row = top_row + y / s, col = left_col + x / s, cx = x % s, cy = y % s;
            if (row < 0 || row >= 102 || col < 0 || col >= 512) continue;
            // At s = 4 the dots fall at (3,0), (3,2), (0,3) and (2,3) of each cell. The s > 2 test
            // leaves the grid out entirely at 2 pixels a cell.
            const bool dotted = grid && s > 2 && ((cx == s - 1 && cy % 2 == 0) || (cy == s - 1 && cx % 2 == 0));
            const bool listed = std::any_of(outlined.begin(), outlined.end(),
                                            [&](MapCell cell) { return cell.row == row && cell.col == col; });
            // An empty mark marks nothing.
            const bool marked = mark && MapBuffer[512 * row + col] == *mark;
            // At s = 2 every pixel of a cell is a border pixel, so a marked cell is filled solid.
            const bool border = cx == 0 || cy == 0 || cx == s - 1 || cy == s - 1;
            if (dotted || ((listed || marked) && border)) view[320 * y + x] = colour;
        }
    return view;
}

bool on_start_view_frame(int x, int y)
{
    // The frame spans x 139..180 and y 83..108. That is the 40 x 24 start view at column 236 and
    // row 39, shifted to overview coordinates (236 - 96 = 140, 39 + 45 = 84), with one pixel of
    // border all round.
    return ((y == 83 || y == 108) && x >= 139 && x <= 180) || ((x == 139 || x == 180) && y >= 83 && y <= 108);
}

// Screen column x shows map column 96 + x and screen row y shows map row y - 45. Screen rows
// outside the map's 102 rows stay 0. Frame pixels win over everything else.
std::vector<std::uint8_t> expected_overview(const std::uint8_t* map, std::optional<int> mark,
                                            const std::vector<MapCell>& outlined)
{
    std::vector<std::uint8_t> picture(320 * 200, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int row = y - 45, col = 96 + x;
            if (on_start_view_frame(x, y)) {
                picture[320 * y + x] = static_cast<std::uint8_t>(text_colour);
            } else if (row >= 0 && row < 102) {
                const int tile = map[512 * row + col];
                const bool listed = std::any_of(outlined.begin(), outlined.end(),
                                                [&](MapCell cell) { return cell.row == row && cell.col == col; });
                // An empty optional compares unequal to every tile, so with no mark only the
                // listed cells take text_colour.
                picture[320 * y + x] =
                    static_cast<std::uint8_t>(listed || mark == tile ? text_colour : TileColourTable[tile]);
            }
        }
    return picture;
}

// Reports the first differing index as x = i % 320 and y = i / 320; for example, index 645 is
// "pixel 5,2".
std::string picture_difference(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& wanted)
{
    if (shown.size() != wanted.size()) return "sizes differ";
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != wanted[i])
            return "pixel " + std::to_string(i % 320) + "," + std::to_string(i / 320) + " is " +
                   std::to_string(shown[i]) + ", not " + std::to_string(wanted[i]);
    return "same";
}

// The map is row after row, 512 bytes a row.
int state_tile(const SaveState& state, MapCell cell) { return state.map[512 * cell.row + cell.col]; }

int state_count(const SaveState& state, int tile)
{
    int count = 0;
    for (int r = 0; r < 102; ++r)
        for (int c = 0; c < 512; ++c) count += state.map[512 * r + c] == tile;
    return count;
}

// Copies only the first 192 rows; the status rows below them are left out.
std::vector<std::uint8_t> screen_view() { return {ScreenPixels, ScreenPixels + 320 * 192}; }

// Rows and columns are counted from 1, and each text cell is 8 x 8 pixels, so row 25 covers pixels
// 192..199. Each column is matched against every glyph in turn, and the first exact match wins. A
// pixel counts as lit when it is nonzero. Bit 0x80 of a glyph row is the leftmost pixel.
std::string screen_text(int row, int first, int last)
{
    std::string text;
    for (int column = first; column <= last; ++column) {
        char found = '?';
        for (int ch = font_first_char; ch <= font_last_char && found == '?'; ++ch) {
            bool same = true;
            for (int y = 0; y < 8 && same; ++y)
                for (int x = 0; x < 8 && same; ++x) {
                    const bool lit = ScreenPixels[320 * (8 * (row - 1) + y) + 8 * (column - 1) + x] != 0;
                    same = lit == bool(font_glyphs[ch - font_first_char][y] & (0x80 >> x));
                }
            if (same) found = static_cast<char>(ch);
        }
        text += found;
    }
    return text;
}
