#pragma once
#include <array>
#include <cstdint>

// The colour that dominates each tile's 64 pixels, ties to the lowest colour index.
extern std::array<std::int16_t, 256> TileColourTable;
extern std::int16_t tile_colours_ready;

void build_tile_colour_table();
// The map at one pixel per cell with the view framed.
void draw_overview();
// The overview, until a fresh key press.
void show_overview();
