#pragma once
// The palette the graphics mode starts with.
#include <array>

#include "platform/screen_memory.h"

extern const std::array<ColourRegister, 256> vga_default_palette;
