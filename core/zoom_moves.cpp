/*
 * Changes the view's cell size and places the new origin. zoom_about_centre and zoom_about_point
 * pick the next size, return early when it is unchanged, compute an origin by centring or by
 * keeping a pixel's cell, and pass it to zoom_to. zoom_to writes the shared scroll and pointer
 * state: size, stopped velocities, clamped origin, a full redraw and the drag cleared.
 */
#include "core/zoom_moves.h"

#include <algorithm>

#include "core/pointer_state.h"
#include "core/scroll_model.h"
#include "core/zoom_levels.h"

void zoom_to(std::int16_t cell_size, std::int16_t top_row, std::int16_t left_col)
{
    set_cell_size(cell_size);
    // Both velocities go to zero so a scroll in progress does not carry on at the new size.
    scroll.row_velocity = 0;
    scroll.col_velocity = 0;
    scroll.top_row = std::clamp(top_row, scroll.min_top_row, scroll.max_top_row);
    scroll.left_col = std::clamp(left_col, scroll.min_left_col, scroll.max_left_col);
    // Nothing of the old picture can be shifted into the new one, and a drag holds a cell
    // of a size that is gone.
    redraw_whole_view();
    pointer.dragging = false;
}

void zoom_about_centre(int steps)
{
    const ViewGeometry& g = view_geometry;
    const std::int16_t size = zoomed_cell_size(g.cell_size, steps);
    // At the nearest or farthest level the step changes nothing, and the view is left untouched
    // with no redraw.
    if (size == g.cell_size) return;
    const MapCell centre = view_centre_cell();
    // The view's cell counts at the new size come from its pixel span, so a 192-pixel height at
    // size 4 gives 48 rows.
    const ViewOrigin origin = origin_centring(centre.row, centre.col, g.map_rows, g.map_cols,
                                              static_cast<std::int16_t>(view_height_px / size),
                                              static_cast<std::int16_t>(view_width_px / size));
    zoom_to(size, origin.top_row, origin.left_col);
}

void zoom_about_point(int steps, int x, int y)
{
    const ViewGeometry& g = view_geometry;
    const std::int16_t size = zoomed_cell_size(g.cell_size, steps);
    if (size == g.cell_size) return;
    // The cell is found at the current size, before the zoom, so the same map cell stays under (x,
    // y) afterwards.
    const MapCell cell = drawn_cell_at(x, y);
    const ViewOrigin origin = origin_keeping(cell.row, cell.col, x, y, size, g.map_rows, g.map_cols);
    zoom_to(size, origin.top_row, origin.left_col);
}
