#pragma once
#include <array>
#include <cstdint>

#include "render/overview_layout.h"

// The colour that dominates each tile's 64 pixels, ties to the lowest colour index.
extern std::array<std::int16_t, 256> TileColourTable;
extern std::int16_t tile_colours_ready;

void build_tile_colour_table();
// The map at one pixel per cell with the view framed; returns where the map went.
OverviewLayout draw_overview();
// The overview, until a fresh key press or a click on the map (see overview_click.h).
void show_overview();
