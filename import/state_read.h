#pragma once
// A save state read again while the viewer shows the last one: the whole file into memory
// at once, taken only when it holds all three stretches, so that a picture is never made
// of a file half written or cut short.
#include <cstdint>
#include <string>
#include <vector>

enum class StateRead { taken, missing, unreadable, too_short };

// How a state that would not open counts, by the open's errno: missing when nothing is
// at that name (its folder gone or now a file included), else unreadable.
StateRead state_read_of_open_error(int error);

// The bytes a state must have: up to the end of the furthest stretch of the layout.
std::size_t whole_state_bytes();

// Reads the file named as the sources name it into bytes; anything but taken leaves
// the blocks and the palette as they were.
StateRead read_whole_state(std::vector<std::uint8_t>& bytes);
// Puts a state read whole in place of the map, the video memory and the PaletteTable.
void take_whole_state(const std::vector<std::uint8_t>& bytes);
