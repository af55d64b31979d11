#include "render/cell_marks.h"

#include "core/scroll_model.h"
#include "platform/screen_memory.h"

CellMarks cell_marks;

void draw_cell_marks(std::int16_t x, std::int16_t y, std::uint8_t tile)
{
    const int W = view_geometry.tile_width, H = view_geometry.tile_height;
    const auto colour = static_cast<std::uint8_t>(text_colour);
    std::uint8_t* cell = ScreenPixels + screen_width * y + x;
    if (cell_marks.grid) {
        // Every other pixel, starting on the cell's edge, so neighbouring cells' dots line up.
        for (int dy = 0; dy < H; dy += 2) cell[screen_width * dy + W - 1] = colour;
        for (int dx = 0; dx < W; dx += 2) cell[screen_width * (H - 1) + dx] = colour;
    }
    if (cell_marks.marked && tile == cell_marks.tile) {
        for (int dx = 0; dx < W; ++dx) {
            cell[dx] = colour;
            cell[screen_width * (H - 1) + dx] = colour;
        }
        for (int dy = 1; dy < H - 1; ++dy) {
            cell[screen_width * dy] = colour;
            cell[screen_width * dy + W - 1] = colour;
        }
    }
}
