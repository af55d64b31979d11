#pragma once

#include <cstdint>
#include <vector>

// Builds a complete demo save-state: palette, tile graphics and tile map of a
// procedurally generated world, so the viewer has something to show without
// a real save file. Always returns the same bytes.
std::vector<std::uint8_t> make_demo_save_state();
