#pragma once
// The view as it must look, worked out from the map and the tiles without the renderer.
#include <cstdint>
#include <vector>

#include "tests/save_state_fixture.h"

// A save state whose tiles and map cells all differ, so a misplaced cell shows.
SaveState patterned_save_state();

// The 320 x 192 view at a position: map cells as tile pixels, cells off the map 0.
std::vector<std::uint8_t> expected_view(std::int16_t top_row, std::int16_t left_col);

// The view rows 0..191 of the screen as they are now.
std::vector<std::uint8_t> screen_view();
