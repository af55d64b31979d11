#pragma once
#include <cstdint>

// Moves the picture in screen rows 0..191 right by dx_px and down by dy_px pixels,
// straight in ScreenPixels; a move that leaves nothing in view changes nothing.
void shift_view(std::int16_t dx_px, std::int16_t dy_px);
// Brings the picture from the drawn position to the current one: a shift plus the exposed strips.
void redraw_incremental();
