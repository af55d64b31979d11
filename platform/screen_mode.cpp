/*
 * Switches between modes; each call resets the shared state before it tells the host.
 */
#include "platform/screen_mode.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/screen_memory.h"
#include "platform/vga_palette.h"

void set_graphics_mode()
{
    if (graphics_mode_on) return;
    graphics_mode_on = true;
    std::memset(ScreenPixels, 0, sizeof ScreenPixels);
    std::copy(std::begin(vga_default_palette), std::end(vga_default_palette), ColourRegisters);
    text_state = TextState{};
    // The host is told last, so it finds the pixels cleared and the palette at its default.
    host_enter_graphics();
}

void restore_text_mode()
{
    if (!graphics_mode_on) return;
    graphics_mode_on = false;
    // Pixels and colour registers stay as drawn; only the cursor and colour are reset.
    text_state = TextState{};
    host_leave_graphics();
}
