#pragma once
// What a map cell shows over its tile: a dotted grid on its last column and row, and the
// outline of a marked tile's cells. Drawn with the cell, so a picture moved by the screen
// shifter carries them as exactly as it carries the tiles.
#include <cstdint>

#include "import/colour_import.h"
#include "render/overview.h"

struct CellMarks {
    bool grid = false;
    bool marked = false;
    std::uint8_t tile = 0; // the marked tile, while marked
};
extern CellMarks cell_marks;

inline bool any_cell_marks() { return cell_marks.grid || cell_marks.marked; }

// Over the cell of the given tile just drawn at screen pixel (x, y): the grid, then the
// outline of a marked tile on top.
void draw_cell_marks(std::int16_t x, std::int16_t y, std::uint8_t tile);

// The overview's pixel for a cell: its tile's colour, or text_colour for the marked tile.
// Inline, as the overview asks it once per map cell.
inline std::int16_t overview_cell_colour(std::uint8_t tile)
{
    return cell_marks.marked && tile == cell_marks.tile ? text_colour : TileColourTable[tile];
}
