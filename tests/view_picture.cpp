#include "tests/view_picture.h"

#include "core/blocks.h"
#include "core/scroll_model.h"
#include "platform/display.h"
#include "platform/font.h"
#include "render/tile_image_cache.h"

SaveState patterned_save_state()
{
    SaveState state;
    state.vram.resize(32768);
    for (int t = 0; t < 256; ++t)
        for (int p = 0; p < 64; ++p)
            state.vram[128 * t + 2 * p + 1] = static_cast<std::uint8_t>(1 + (t * 7 + p * 3) % 250);
    for (int r = 0; r < 102; ++r)
        for (int c = 0; c < 512; ++c) state.set_cell(r, c, static_cast<std::uint8_t>(r * 31 + c * 17 + c / 256));
    return state;
}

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
            view[320 * y + x] = tile_image(t).pixels[8 * (y % s * 8 / s) + x % s * 8 / s];
        }
    return view;
}

std::vector<std::uint8_t> screen_view() { return {ScreenPixels, ScreenPixels + 320 * 192}; }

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
