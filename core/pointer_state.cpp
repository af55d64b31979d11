/*
 * Holds the shared pointer state and the last window title, and updates the pointer's place from
 * each event.
 */
#include "core/pointer_state.h"

PointerState pointer;
std::string shown_window_title;

void keep_pointer_place(const PointerEvent& event)
{
    if (event.action == PointerAction::leave) {
        pointer.on_picture = false;
    } else if (event.action != PointerAction::wheel) {
        pointer.on_picture = event.on_picture;
        pointer.x = event.x;
        pointer.y = event.y;
    }
}
