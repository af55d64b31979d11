/*
 * Defines the shared screen state; the graphics mode starts off.
 */
#include "platform/screen_memory.h"

std::uint8_t ScreenPixels[screen_width * screen_height];
ColourRegister ColourRegisters[256];
bool graphics_mode_on = false;
TextState text_state;
