#pragma once
// What is under the pointer, named in the window's title so the picture stays untouched.
#include <cstdint>
#include <string>
#include <string_view>

#include "render/overview_layout.h"

struct CellReadout {
    std::int16_t row = 0, col = 0;
    std::uint8_t tile = 0;
    std::int32_t file_offset = 0; // of the cell's byte in the save-state file
};

struct ColourReadout {
    std::uint8_t index = 0;
    std::uint16_t word = 0;                    // as the file stores it
    std::uint8_t red = 0, green = 0, blue = 0; // as the screen shows it, 8 bits each
};

// The title's readout over a tile: "tile 58 (0x3A)".
std::string tile_readout(std::uint8_t tile);
// The title's readout over a colour: "colour 17: 0x1E2B = #598A39".
std::string colour_readout(const ColourReadout& colour);
// What the file and the screen say of a colour index now.
ColourReadout colour_readout_of(std::uint8_t index);

// "cell 246,44 - tile 58 (0x3A) at 0x16509 - colour 17: 0x1E2B = #598A39": column
// before row, as map editors give x before y.
std::string map_view_readout(const CellReadout& cell, const ColourReadout& colour);
// "cell 246,44 - tile 58 (0x3A)"
std::string overview_readout(const CellReadout& cell);
// The base, and the readout after it when there is one.
std::string title_with_readout(std::string_view base, std::string_view readout);

// The window's title with a readout of the screen's own, given to the host on a change.
void show_title_readout(std::string_view readout);
// Gives the window the title for what is under the pointer now: in the map view when
// overview is null, else in that overview. The host hears of it only when it changed.
void show_pointer_title(const OverviewLayout* overview);
