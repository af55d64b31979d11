/*
 * Maps window and output pixels to screen pixels through the same PictureRect the presenter uses,
 * turns wheel turns into row and column notches, and merges pointer moves in the event queue.
 */
#include "platform/pointer_mapping.h"

#include "platform/screen_memory.h"

// With rect x 80 and width 1280, output x 80 gives 320 / 2560, which is screen x 0, while x 79
// gives -320 / 2560, which floor_div takes to -1 rather than 0.
ScreenPoint screen_point_at(const PictureRect& rect, int output_x, int output_y)
{
    // The centre of output pixel p lies at p + 1/2; in halves, 2p + 1.
    return {floor_div((2 * (output_x - rect.x) + 1) * screen_width, 2 * rect.width),
            floor_div((2 * (output_y - rect.y) + 1) * screen_height, 2 * rect.height)};
}

std::optional<ScreenPoint> screen_pixel_at(const PictureRect& rect, int output_x, int output_y)
{
    if (output_x < rect.x || output_x >= rect.x + rect.width || output_y < rect.y || output_y >= rect.y + rect.height)
        return std::nullopt;
    return screen_point_at(rect, output_x, output_y);
}

int window_to_output(int window_coordinate, int window_size, int output_size)
{
    // A window size of zero or less would divide by zero, so the coordinate passes through
    // unchanged, as it does when the two sizes agree.
    if (window_size <= 0 || window_size == output_size) return window_coordinate;
    return floor_div(window_coordinate * output_size, window_size);
}

WheelNotches wheel_notches(int wheel_x, int wheel_y, bool flipped, bool shift)
{
    if (flipped) {
        wheel_x = -wheel_x;
        wheel_y = -wheel_y;
    }
    // A turn away from the user goes towards row 0, or column 0 with Shift.
    WheelNotches notches{0, wheel_x};
    if (shift)
        notches.cols -= wheel_y;
    else
        notches.rows = -wheel_y;
    return notches;
}

void queue_pointer_event(std::deque<PointerEvent>& queue, const PointerEvent& event)
{
    if (event.action == PointerAction::move && !queue.empty() && queue.back().action == PointerAction::move)
        queue.back() = event;
    else
        queue.push_back(event);
}
