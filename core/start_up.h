#pragma once

#include <cstdint>
#include <string>

#include "core/command_line.h"
#include "import/save_state_layout.h"

// Everything from the blocks to the loaded palette, ready for the main loop; the file is
// followed from the moment the window opens, unless the options say otherwise. The
// layout is the one the command line chose; it holds for the whole run.
void start_up(const ViewerOptions& options = {}, const SaveStateLayout& layout = {});

// The parts of the start-up that a program without the viewer's banner and keys shares:
// the host started, every record reset, the layout chosen, the blocks taken and the
// sources named.
void prepare_program(const std::string& state, const SaveStateLayout& layout = {});
// With the graphics mode set: the layout, the blocks, the tile images and the colour
// registers, as the viewer has them before its first picture; the view's cells of
// cell_size pixels.
void load_save_state(std::int16_t cell_size = 8);
