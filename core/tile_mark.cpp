#include "core/tile_mark.h"

#include <algorithm>
#include <string>

#include "core/blocks.h"
#include "core/pointer_state.h"
#include "core/save_changes.h"
#include "core/scroll_model.h"
#include "core/status_note.h"
#include "render/cell_marks.h"

namespace {
// Where n and N found a cell last, and the window's place after they moved there.
struct LastFound {
    bool any = false;
    MapCell cell{0, 0};
    std::int16_t top_row = 0, left_col = 0;
};

// Where the search starts: from the last cell found while the window has not moved since,
// as a cell near the map's edge cannot come to the centre and would be found again; else
// from the view's centre cell.
MapCell search_start(const LastFound& last, std::int16_t top_row, std::int16_t left_col, MapCell centre)
{
    return last.any && last.top_row == top_row && last.left_col == left_col ? last.cell : centre;
}

// "Tile 58: 1234 cells"
std::string mark_note(std::uint8_t tile, std::int32_t cells)
{
    return "Tile " + std::to_string(tile) + ": " + std::to_string(cells) + " cells";
}

LastFound last_found;

std::int32_t cell_count(const MapCells& map) { return std::int32_t{map.rows} * map.cols; }

std::uint8_t tile_of_index(const MapCells& map, std::int32_t index)
{
    return map.bytes[(index * map.entry_bytes) & 0xFFFF];
}

// One straight run, counted 64 bytes at a time in byte-wide counters that the compiler
// keeps in vector registers; they are emptied before 255 steps can overflow them.
std::int32_t count_bytes(const std::uint8_t* bytes, std::int32_t size, std::uint8_t value)
{
    constexpr std::int32_t lanes = 64, steps = 255;
    std::int32_t count = 0, i = 0;
    while (size - i >= lanes) {
        std::uint8_t lane_counts[lanes] = {};
        const std::int32_t run = std::min(steps, (size - i) / lanes);
        for (std::int32_t step = 0; step < run; ++step, i += lanes)
            for (std::int32_t lane = 0; lane < lanes; ++lane)
                lane_counts[lane] = static_cast<std::uint8_t>(lane_counts[lane] + (bytes[i + lane] == value));
        for (const std::uint8_t lane_count : lane_counts) count += lane_count;
    }
    for (; i < size; ++i) count += bytes[i] == value;
    return count;
}

void redraw_all() { RedrawFlags = static_cast<std::int16_t>(RedrawFlags | redraw_full); }

bool on_map(const MapCells& map, MapCell cell)
{
    return cell.row >= 0 && cell.row < map.rows && cell.col >= 0 && cell.col < map.cols;
}
} // namespace

MapCells shown_map() { return {MapBuffer, view_geometry.map_rows, view_geometry.map_cols, view_geometry.entry_bytes}; }

std::uint8_t tile_at(const MapCells& map, MapCell cell)
{
    return tile_of_index(map, std::int32_t{cell.row} * map.cols + cell.col);
}

std::int32_t count_tile_cells(const MapCells& map, std::uint8_t tile)
{
    const std::int32_t cells = cell_count(map);
    std::int32_t count = 0;
    if (map.entry_bytes == 1 && cells <= 65536) return count_bytes(map.bytes, cells, tile);
    for (std::int32_t i = 0; i < cells; ++i) count += tile_of_index(map, i) == tile;
    return count;
}

std::optional<MapCell> find_tile_cell(const MapCells& map, MapCell from, int direction, std::uint8_t tile)
{
    const std::int32_t cells = cell_count(map);
    if (cells <= 0) return std::nullopt;
    // A start off the map (a map smaller than the view) counts as the nearest cell on it.
    const std::int32_t row = std::clamp<std::int32_t>(from.row, 0, map.rows - 1);
    const std::int32_t col = std::clamp<std::int32_t>(from.col, 0, map.cols - 1);
    std::int32_t index = row * map.cols + col;
    const std::int32_t step = direction < 0 ? cells - 1 : 1;
    for (std::int32_t k = 0; k < cells; ++k) {
        index = (index + step) % cells;
        if (tile_of_index(map, index) == tile)
            return MapCell{static_cast<std::int16_t>(index / map.cols), static_cast<std::int16_t>(index % map.cols)};
    }
    return std::nullopt;
}

void set_tile_mark(std::uint8_t tile)
{
    if (!cell_marks.marked || cell_marks.tile != tile) last_found = {};
    // A tile marked by hand, on the tile page too, shows at once in place of a save's marks.
    end_changes();
    cell_marks.marked = true;
    cell_marks.tile = tile;
    set_status_note(mark_note(tile, count_tile_cells(shown_map(), tile)));
    redraw_all();
}

void clear_tile_mark()
{
    if (!cell_marks.marked) return;
    cell_marks.marked = false;
    last_found = {};
    redraw_all();
}

void mark_key()
{
    std::optional<MapCell> cell = pointer.on_picture ? shown_cell_at(pointer.x, pointer.y) : std::nullopt;
    if (!cell && on_map(shown_map(), view_centre_cell())) cell = view_centre_cell();
    if (!cell) return;
    const std::uint8_t tile = tile_at(shown_map(), *cell);
    if (cell_marks.marked && cell_marks.tile == tile)
        clear_tile_mark();
    else
        set_tile_mark(tile);
}

void mark_tile_at(int x, int y)
{
    if (const std::optional<MapCell> cell = shown_cell_at(x, y)) set_tile_mark(tile_at(shown_map(), *cell));
}

void toggle_grid()
{
    cell_marks.grid = !cell_marks.grid;
    redraw_all();
}

void go_to_marked_cell(int direction)
{
    if (!cell_marks.marked) return;
    const MapCell from = search_start(last_found, scroll.top_row, scroll.left_col, view_centre_cell());
    const std::optional<MapCell> found = find_tile_cell(shown_map(), from, direction, cell_marks.tile);
    if (!found) {
        page_move(0, 0); // stops both axes all the same
        return;
    }
    move_window_to_cell(found->row, found->col);
    last_found = {true, *found, scroll.top_row, scroll.left_col};
}

void reset_tile_mark()
{
    cell_marks = {};
    last_found = {};
}
