/*
 * Holds the view's layout, the window's position and motion, and the redraw flags as program-wide
 * records. Every move goes through a target: page_move and scroll_step set target_row and
 * target_col, and clamp_and_move clamps them to the limits from set_scroll_limits and raises
 * redraw_moved on a real move. drawn_top_row and drawn_left_col are set here only at start and by
 * redraw_whole_view. Pixel lookups go by them, so they give what is on screen.
 */
#include "core/scroll_model.h"

#include "core/view_place.h"
#include "import/save_state_layout.h"
#include "platform/pointer_mapping.h"

ViewGeometry view_geometry;
ScrollState scroll;
std::int16_t RedrawFlags = 0;

namespace {
// Cells per step at most: five presses the same way reach full speed.
constexpr std::int16_t max_velocity = 5;

// A clamped axis stops; the other axis keeps its motion.
void clamp_axis(std::int16_t position, std::int16_t min, std::int16_t max, std::int16_t& target, std::int16_t& velocity)
{
    if (target < min) {
        target = min;
        // A window already past the limit, as set_cell_size can leave it, keeps its velocity while
        // it is pulled to the limit, and it stops on the next step.
        if (position >= target) velocity = 0;
    } else if (target > max) {
        target = max;
        if (position <= target) velocity = 0;
    }
}
} // namespace

void set_cell_size(std::int16_t cell_size)
{
    ViewGeometry& g = view_geometry;
    g.cell_size = cell_size;
    // Truncating: at cell_size 8 the view has 192/8 = 24 rows and 320/8 = 40 columns, and at 4 it
    // has 48 and 80.
    g.view_rows = static_cast<std::int16_t>(view_height_px / cell_size);
    g.view_cols = static_cast<std::int16_t>(view_width_px / cell_size);
    // The limits depend on view_rows and view_cols, so they must come after them.
    set_scroll_limits();
}

void init_view_geometry(std::int16_t cell_size)
{
    ViewGeometry& g = view_geometry;
    const SaveStateLayout& layout = save_state_layout;
    g.cache_mode = layout.cache_mode;
    g.tile_height = 8;
    g.tile_width = 8;
    g.entry_bytes = layout.entry_bytes;
    g.tile_bytes = static_cast<std::int16_t>(g.tile_width * g.tile_height);
    g.tile_count = 256;
    g.map_rows = layout.map_rows;
    g.map_cols = layout.map_cols;
    set_cell_size(cell_size);
    // A map smaller than the view gives a negative origin that centres it: 20 rows in a 24-row
    // view gives (20-24)/2 = -2.
    scroll.top_row = static_cast<std::int16_t>((g.map_rows - g.view_rows) / 2);
    scroll.left_col = static_cast<std::int16_t>((g.map_cols - g.view_cols) / 2);
    scroll.drawn_top_row = scroll.top_row;
    scroll.drawn_left_col = scroll.left_col;
}

void set_scroll_limits()
{
    const AxisLimits rows = axis_limits(view_geometry.map_rows, view_geometry.view_rows);
    const AxisLimits cols = axis_limits(view_geometry.map_cols, view_geometry.view_cols);
    scroll.min_top_row = rows.min;
    scroll.max_top_row = rows.max;
    scroll.min_left_col = cols.min;
    scroll.max_left_col = cols.max;
}

void nudge_velocity(Axis axis, std::int16_t direction)
{
    std::int16_t& v = axis == Axis::rows ? scroll.row_velocity : scroll.col_velocity;
    // A press against the motion stops the axis; presses with it speed it up.
    if (direction < 0) {
        // From +3, presses the other way give 0, then -1, -2, and on down to -5.
        if (v > 0)
            v = 0;
        else if (v > -max_velocity)
            --v;
    } else {
        if (v < 0)
            v = 0;
        else if (v < max_velocity)
            ++v;
    }
}

void page_move(std::int16_t delta_row, std::int16_t delta_col)
{
    // Paging stops any glide, so the window lands exactly delta away, as far as the clamp allows.
    scroll.row_velocity = 0;
    scroll.col_velocity = 0;
    scroll.target_row = static_cast<std::int16_t>(scroll.top_row + delta_row);
    scroll.target_col = static_cast<std::int16_t>(scroll.left_col + delta_col);
    clamp_and_move();
}

void move_window_to_cell(std::int16_t row, std::int16_t col)
{
    const ViewGeometry& g = view_geometry;
    // With view_rows 24 and top_row 10, row 50 gives a delta of 50-12-10 = 28, so top_row becomes
    // 38 and row 50 sits at view row 12.
    page_move(static_cast<std::int16_t>(row - g.view_rows / 2 - scroll.top_row),
              static_cast<std::int16_t>(col - g.view_cols / 2 - scroll.left_col));
}

void scroll_step()
{
    scroll.target_row = static_cast<std::int16_t>(scroll.top_row + scroll.row_velocity);
    scroll.target_col = static_cast<std::int16_t>(scroll.left_col + scroll.col_velocity);
    clamp_and_move();
}

void clamp_and_move()
{
    clamp_axis(scroll.top_row, scroll.min_top_row, scroll.max_top_row, scroll.target_row, scroll.row_velocity);
    clamp_axis(scroll.left_col, scroll.min_left_col, scroll.max_left_col, scroll.target_col, scroll.col_velocity);
    // A clamp that lands where the window already is raises no redraw.
    if (scroll.top_row != scroll.target_row || scroll.left_col != scroll.target_col) {
        RedrawFlags = static_cast<std::int16_t>(RedrawFlags | redraw_moved);
        scroll.top_row = scroll.target_row;
        scroll.left_col = scroll.target_col;
    }
}

void redraw_whole_view()
{
    RedrawFlags = static_cast<std::int16_t>(RedrawFlags | redraw_full);
    // The drawn place catches up at once, so pixel lookups already give the cells of the coming
    // redraw.
    scroll.drawn_top_row = scroll.top_row;
    scroll.drawn_left_col = scroll.left_col;
}

MapCell view_centre_cell()
{
    return {static_cast<std::int16_t>(scroll.top_row + view_geometry.view_rows / 2),
            static_cast<std::int16_t>(scroll.left_col + view_geometry.view_cols / 2)};
}

bool pixel_on_view(int x, int y)
{
    const ViewGeometry& g = view_geometry;
    return x >= 0 && y >= 0 && x < g.view_cols * g.cell_size && y < g.view_rows * g.cell_size;
}

MapCell drawn_cell_at(int x, int y)
{
    const ViewGeometry& g = view_geometry;
    return {static_cast<std::int16_t>(scroll.drawn_top_row + floor_div(y, g.cell_size)),
            static_cast<std::int16_t>(scroll.drawn_left_col + floor_div(x, g.cell_size))};
}

std::optional<MapCell> shown_cell_at(int x, int y)
{
    if (!pixel_on_view(x, y)) return std::nullopt;
    const MapCell cell = drawn_cell_at(x, y);
    const ViewGeometry& g = view_geometry;
    // This is checked against the map, not the view: a map smaller than the view leaves view cells
    // that have no map cell.
    if (cell.row < 0 || cell.row >= g.map_rows || cell.col < 0 || cell.col >= g.map_cols) return std::nullopt;
    return cell;
}
