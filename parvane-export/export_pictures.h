#pragma once
// The pictures of the export, drawn by the viewer's own operations on the in-memory
// screen from what the viewer has loaded. Each leaves the screen drawn over.
#include <cstdint>
#include <vector>

#include "import/state_changes.h"
#include "parvane-export/png_writer.h"

// The colours the viewer's window shows: its colour registers, brought to 8 bits a component as the window does.
PngPalette shown_palette();

// The whole map, cell by cell in its tile, drawn one view at a time.
IndexedPicture map_picture();
// The 256 tiles in 16 rows of 16, tile t at column t % 16, row t / 16.
IndexedPicture tiles_picture();
// Colour c as an 8 x 8 square at column c % 16, row c / 16.
IndexedPicture palette_picture();
// One pixel per map cell in its tile's colour from the overview's table.
IndexedPicture overview_picture();

enum class Picture { map, tiles, palette, overview };
IndexedPicture draw_picture(Picture picture);

// The tile number of every map cell, row after row.
std::vector<std::uint8_t> map_cell_tiles();
// The loaded state as the screen shows it, for a comparison with another.
ShownState shown_state();
