#pragma once
// Finding a tile on the map: the marked tile set from a map cell or cleared, how many
// cells hold a tile, the grid switched, and the next or previous cell holding the mark
// brought to the view's centre.
#include <cstdint>
#include <optional>

#include "render/overview_layout.h"

// The map's cells as the map block lays them out: cell i (row by row) at byte i * entry_bytes,
// the block addressed by the low 16 bits only.
struct MapCells {
    const std::uint8_t* bytes = nullptr;
    std::int16_t rows = 0, cols = 0, entry_bytes = 1;
};

// The map the viewer shows, from MapBuffer and view_geometry.
MapCells shown_map();
std::uint8_t tile_at(const MapCells& map, MapCell cell);

// How many map cells hold the tile.
std::int32_t count_tile_cells(const MapCells& map, std::uint8_t tile);

// The first cell holding the tile after from in reading order (direction +1) or before it
// (-1), wrapping at the map's ends; from itself comes last. None when no cell holds it.
std::optional<MapCell> find_tile_cell(const MapCells& map, MapCell from, int direction, std::uint8_t tile);

// Marks the tile: its cells outlined, its count said on the status row.
void set_tile_mark(std::uint8_t tile);
void clear_tile_mark();
// m: marks the tile under the pointer, or with the pointer off the map the tile of the
// view's centre cell; on the marked tile it clears the mark.
void mark_key();
// A right click at a screen pixel of the map view marks the tile of the cell there.
void mark_tile_at(int x, int y);
// g: the grid on or off.
void toggle_grid();
// n (+1) and N (-1): the next or previous cell holding the mark to the view's centre, as
// far as the limits allow; both axes stop. Without a mark nothing happens.
void go_to_marked_cell(int direction);
// Forgets the last found cell, as at the start.
void reset_tile_mark();
