#pragma once
// Ctrl+C in the window: the command line that opens this save state at the cell under
// the pointer, or else at the view's centre cell, goes on the clipboard.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/save_state_layout.h"

// "parvane --at COL,ROW [--zoom N] [MAP OPTIONS] STATE": the name as given with its control
// characters replaced, quoted for a shell so that a paste runs nothing else; the level
// only when it is not the first, and the options that choose the map the layout names.
std::string place_command(std::int16_t col, std::int16_t row, std::int16_t cell_size, std::string_view state,
                          const SaveStateLayout& layout = {});

// Puts the command on the clipboard and says "Copied COL,ROW" on the status row.
void copy_place();
