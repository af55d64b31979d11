#pragma once
// What a map cell shows over its tile: a dotted grid on its last column and row, and the
// outline of a marked tile's cells or of the cells a save changed. They are part of the
// tile images the view draws, so a redraw costs what it costs without them and the screen
// shifter's picture keeps them.
#include <bitset>
#include <cstdint>

#include "core/blocks.h"
#include "render/tile_image_cache.h"

struct CellMarks {
    bool grid = false;
    bool marked = false;
    std::uint8_t tile = 0; // the marked tile, while marked
    bool operator==(const CellMarks&) const = default;
};
extern CellMarks cell_marks;

// The cells whose tile the last save changed, by the byte of their entry in MapBuffer, so
// the renderer and the overview look a cell up by the offset they already walk with.
// While shown they are outlined in place of the marked tile's cells.
struct ChangedCells {
    bool shown = false;
    std::bitset<block_bytes> entries;
};
extern ChangedCells changed_cells;

inline bool any_cell_marks() { return cell_marks.grid || cell_marks.marked || changed_cells.shown; }

inline bool cell_changed(std::int32_t entry) { return changed_cells.shown && changed_cells.entries[entry & 0xFFFF]; }

// What the marked images are made from: the marks, whether changed cells show, the tile
// images (tile_images_made) and text_colour.
struct MarkSources {
    CellMarks marks;
    bool changes_shown = false;
    std::uint32_t tile_images = 0;
    std::int16_t colour = 0;
    bool operator==(const MarkSources&) const = default;
};
MarkSources mark_sources_now();

// Makes the marked images again if their sources changed since they were made; once per
// drawing of a region, before shown_tile_image.
void prepare_cell_marks();
// The image a map cell of the tile shows, its entry at byte entry of MapBuffer: with the
// grid drawn over it and the outline on top for a changed cell or, while no changed cells
// show, for the marked tile; or the plain tile image without marks.
const TileImage& shown_tile_image(std::uint8_t tile, std::int32_t entry);
// The same at a zoomed-out cell size (4 or 2), as scaled_tile lays it out. The marks
// scale with the cell: the outline on the cell's border pixels, which at 2 are the whole
// cell; the grid at 4 but not at 2, where it would hide the map.
const std::uint8_t* shown_scaled_tile(std::uint8_t tile, int cell_size, std::int32_t entry);
