#include "render/screen_shifter.h"

#include <cstring>

#include "core/scroll_model.h"
#include "platform/display.h"
#include "render/region_renderer.h"

namespace {
constexpr int row_bytes = 320;

// Moves the row's run of whole 16-bit words by dx_px. The run may overlap itself (a
// purely sideways move shifts each row within itself), so it is copied as memmove does:
// from the right end when moving right, from the left end otherwise.
void move_row(const std::uint8_t* source, std::uint8_t* destination, int dx_px, int words)
{
    const int first = dx_px > 0 ? row_bytes - 2 * words : 0;
    std::memmove(destination + first, source + first - dx_px, static_cast<std::size_t>(2 * words));
}
} // namespace

void shift_view(std::int16_t dx_px, std::int16_t dy_px)
{
    // Both tests come before anything moves.
    const int rows = dy_px >= 0 ? view_height_px - dy_px : view_height_px + dy_px;
    const int bytes = dx_px > 0 ? row_bytes - dx_px : row_bytes + dx_px;
    if (rows <= 0 || bytes <= 0) return;
    const int words = bytes / 2;
    // Bottom up when moving down, top down otherwise, so no row is read after it is overwritten.
    for (int i = 0; i < rows; ++i) {
        const int y = dy_px >= 0 ? view_height_px - 1 - i : i;
        move_row(ScreenPixels + row_bytes * (y - dy_px), ScreenPixels + row_bytes * y, dx_px, words);
    }
}

void redraw_incremental()
{
    const ViewGeometry& g = view_geometry;
    const auto dy = static_cast<std::int16_t>(scroll.drawn_top_row - scroll.top_row);
    const auto dx = static_cast<std::int16_t>(scroll.drawn_left_col - scroll.left_col);
    if (dy == 0 && dx == 0) return;
    shift_view(static_cast<std::int16_t>(g.cell_size * dx), static_cast<std::int16_t>(g.cell_size * dy));
    // The row strip spans the full width; the column strip only the rows it leaves.
    if (dy != 0) {
        const Region rows = dy > 0 ? Region{0, dy, 0, g.view_cols}
                                   : Region{static_cast<std::int16_t>(g.view_rows + dy), g.view_rows, 0, g.view_cols};
        render_region(rows);
    }
    if (dx != 0) {
        Region columns =
            dx > 0 ? Region{0, 0, 0, dx} : Region{0, 0, static_cast<std::int16_t>(g.view_cols + dx), g.view_cols};
        columns.row_begin = dy > 0 ? dy : std::int16_t{0};
        columns.row_end = dy < 0 ? static_cast<std::int16_t>(g.view_rows + dy) : g.view_rows;
        render_region(columns);
    }
    scroll.drawn_top_row = scroll.top_row;
    scroll.drawn_left_col = scroll.left_col;
}
