#pragma once
// Where the pointer is on the 320 x 200 screen, and what its wheel asks for: the host's
// decisions about the pointer, host-free so they can be tested. The point maps through
// the same rectangle the presenter draws the picture in.
#include <deque>
#include <optional>

#include "platform/host.h"
#include "platform/presentation_math.h"

// Division that rounds down, so points left of or above the picture fall in cells below zero.
inline int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

struct ScreenPoint {
    int x, y;
    bool operator==(const ScreenPoint&) const = default;
};

// The screen pixel shown at an output pixel of the window (pixel centres are compared, as
// the scaler places them), counted on past the picture's edges: left of the picture x < 0.
ScreenPoint screen_point_at(const PictureRect& rect, int output_x, int output_y);
// The same, or none when the output pixel lies in the letterbox or outside the window.
std::optional<ScreenPoint> screen_pixel_at(const PictureRect& rect, int output_x, int output_y);

// A point in window coordinates on the output's pixels: a high-density display has more
// pixels than the window has coordinates.
int window_to_output(int window_coordinate, int window_size, int output_size);

struct WheelNotches {
    int rows = 0, cols = 0; // positive towards the map's last row or column
    bool operator==(const WheelNotches&) const = default;
};
// A wheel turn as the host reports it: y > 0 away from the user, x > 0 to the right,
// flipped when the system has turned both round; Shift puts the wheel on the columns.
WheelNotches wheel_notches(int wheel_x, int wheel_y, bool flipped, bool shift);

// Joins an event to the queue. A move right after a move replaces it: only where the
// pointer is now matters, so a fast pointer costs one pass, not one per event.
void queue_pointer_event(std::deque<PointerEvent>& queue, const PointerEvent& event);
