#pragma once
// The whole map drawn once at the zoomed-out cell size, marks included: a redraw at 4 or
// 2 pixels a cell then copies rows of it, as cheap as copying the view, where putting
// 3,840 or 15,360 cells one by one would cost many times that.
#include <cstdint>

// Draws the map picture again if the cell size, the tile images (made anew with every
// map read), the marks or text_colour changed since it was drawn. Before zoomed_map_row.
void prepare_zoomed_map();
// Pixel row y of the map picture (map row y / cell_size), from map column 0: cell_size
// pixels a column.
const std::uint8_t* zoomed_map_row(int y);
