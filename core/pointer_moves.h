#pragma once
// The pointer moves the view as the keys do: within the same limits, shown by the same
// redraws. The wheel moves 3 cells a notch, a left drag keeps the grabbed cell under the
// pointer. The wheel with Ctrl held zooms about the cell under the pointer.
#include <cstdint>

#include "platform/host.h"

inline constexpr std::int16_t cells_per_notch = 3;

// Stops both axes and moves by the notches, as a page move does.
void wheel_move(int notch_rows, int notch_cols);
// The left button went down at a screen pixel of the view: grab the cell there.
void start_drag(int x, int y);
// The pointer is at a screen pixel: the grabbed cell goes under it, in whole cells and as
// far as the limits allow. Measured from the press, so no step loses pixels.
void drag_to(int x, int y);

// One pointer event in the map view.
void follow_pointer_event(const PointerEvent& event);
// Takes every pending pointer event in the map view, then names what is under the
// pointer unless a redraw, which names it once drawn, is still to come.
void follow_pointer();
