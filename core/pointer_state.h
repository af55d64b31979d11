#pragma once
// Where the pointer is and what its left button holds; the moves and the title read it.
#include <cstdint>
#include <string>

#include "platform/host.h"

struct PointerState {
    bool on_picture = false; // false also before the pointer came and after it left
    int x = 0, y = 0;        // screen pixel, counted on past the picture's edges
    bool dragging = false;
    int press_x = 0, press_y = 0;
    std::int16_t press_top_row = 0, press_left_col = 0;
};
extern PointerState pointer;

// The title the window was last given; it is set again only when its text changes.
extern std::string shown_window_title;

// Where a pointer event leaves the pointer: a move or a button keeps its place, a leave
// takes it off the picture, a wheel turn says nothing of where it is.
void keep_pointer_place(const PointerEvent& event);
