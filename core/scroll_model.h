#pragma once
// The layout of map and view, the window's position and motion, the redraw requests a
// move raises, and which map cell the view shows where. All arithmetic is 16-bit signed;
// divisions truncate, but a pixel's cell rounds down, as points off the picture need.
#include <cstdint>
#include <optional>

#include "render/overview_layout.h"

// The map view's size on the screen: the 320 x 200 screen less its status row.
inline constexpr std::int16_t view_height_px = 192;
inline constexpr std::int16_t view_width_px = 320;

struct ViewGeometry {
    std::int16_t tile_width = 0;
    std::int16_t tile_height = 0;
    std::int16_t entry_bytes = 0;
    std::int16_t tile_bytes = 0;
    std::int16_t tile_count = 0;
    std::int16_t map_rows = 0;
    std::int16_t map_cols = 0;
    std::int16_t view_rows = 0;
    std::int16_t view_cols = 0;
    std::int16_t cache_mode = 0;
    // Screen pixels a view cell takes each way: 8 shows a tile whole, 4 and 2 zoom out.
    std::int16_t cell_size = 8;
};

struct ScrollState {
    std::int16_t top_row = 0;
    std::int16_t left_col = 0;
    std::int16_t drawn_top_row = 0;
    std::int16_t drawn_left_col = 0;
    std::int16_t row_velocity = 0;
    std::int16_t col_velocity = 0;
    std::int16_t target_row = 0;
    std::int16_t target_col = 0;
    std::int16_t min_top_row = 0;
    std::int16_t max_top_row = 0;
    std::int16_t min_left_col = 0;
    std::int16_t max_left_col = 0;
};

// Bits of RedrawFlags.
inline constexpr std::int16_t redraw_moved = 1;
inline constexpr std::int16_t redraw_full = 2;

// A half-open rectangle of view cells; it may reach beyond the view or be empty.
struct Region {
    std::int16_t row_begin = 0;
    std::int16_t row_end = 0;
    std::int16_t col_begin = 0;
    std::int16_t col_end = 0;
};

extern ViewGeometry view_geometry;
extern ScrollState scroll;
extern std::int16_t RedrawFlags;

enum class Axis { rows, columns };

// The layout the save state's layout gives, the window at the map's centre and its limits.
void init_view_geometry(std::int16_t cell_size = 8);
// The view's cells at another size: view_rows and view_cols follow, and the limits with them.
void set_cell_size(std::int16_t cell_size);
void set_scroll_limits();
void nudge_velocity(Axis axis, std::int16_t direction);
void page_move(std::int16_t delta_row, std::int16_t delta_col);
// Stops both axes and moves the window so the map cell sits at the view's centre cell,
// view row view_rows / 2 and column view_cols / 2, as far as the limits allow.
void move_window_to_cell(std::int16_t row, std::int16_t col);
void scroll_step();
void clamp_and_move();
// The whole view drawn anew at the window's place on the next pass. Until then no map is
// on the screen that a press could grab: it grabs the map to come, not the one replaced.
void redraw_whole_view();

// The view's centre cell, view row view_rows / 2 and column view_cols / 2 of the window's
// place; off the map when the map is smaller than the view.
MapCell view_centre_cell();
// Whether a screen pixel lies on the view's cells rather than below or beside them.
bool pixel_on_view(int x, int y);
// The map cell drawn at a screen pixel, which may lag behind a move the next pass draws;
// off the map or the view as the pixel may be.
MapCell drawn_cell_at(int x, int y);
// The same when the pixel is on the view and the cell on the map; else none.
std::optional<MapCell> shown_cell_at(int x, int y);
