#pragma once
// The view as it must look, worked out from the map and the tiles without the renderer.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/save_state_fixture.h"

// A save state whose tiles and map cells all differ, so a misplaced cell shows.
SaveState patterned_save_state();

// The 320 x 192 view at a position: map cells as tile pixels, cells off the map 0. At a
// cell size s, pixel (x, y) of a cell is the tile's pixel (x * 8 / s, y * 8 / s).
std::vector<std::uint8_t> expected_view(std::int16_t top_row, std::int16_t left_col, int cell_size = 8);

// The characters drawn in columns first..last of a text row, read back from the pixels
// by their glyphs; '?' where no glyph matches.
std::string screen_text(int row, int first = 1, int last = 40);

// The view rows 0..191 of the screen as they are now.
std::vector<std::uint8_t> screen_view();
