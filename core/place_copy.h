#pragma once
// Ctrl+C in the window: the command line that opens this save state at the cell under
// the pointer, or else at the view's centre cell, goes on the clipboard.
#include <cstdint>
#include <string>
#include <string_view>

// "parvane --at COL,ROW [--zoom N] STATE": the name as given with its control characters
// replaced, quoted for a shell so that a paste runs nothing else; the level only when it
// is not the first.
std::string place_command(std::int16_t col, std::int16_t row, std::int16_t cell_size, std::string_view state);

// Puts the command on the clipboard and says "Copied COL,ROW" on the status row.
void copy_place();
