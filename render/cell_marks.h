#pragma once
// What a map cell shows over its tile: a dotted grid on its last column and row, and the
// outline of a marked tile's cells. They are part of the tile images the view draws, so
// a redraw costs what it costs without them and the screen shifter's picture keeps them.
#include <cstdint>

#include "render/tile_image_cache.h"

struct CellMarks {
    bool grid = false;
    bool marked = false;
    std::uint8_t tile = 0; // the marked tile, while marked
    bool operator==(const CellMarks&) const = default;
};
extern CellMarks cell_marks;

inline bool any_cell_marks() { return cell_marks.grid || cell_marks.marked; }

// Makes the marked images again if the marks, the tile images or text_colour changed
// since they were made; once per drawing of a region, before shown_tile_image.
void prepare_cell_marks();
// The image a map cell of the tile shows: with the grid drawn over it and the outline on
// top for the marked tile, or the plain tile image without marks.
const TileImage& shown_tile_image(std::uint8_t tile);
