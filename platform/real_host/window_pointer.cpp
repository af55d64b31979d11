/*
 * Turns SDL mouse, wheel, key and window events into PointerEvents on the 320 x 200 screen and
 * queues them. A button or motion position goes from window points to output pixels, then through
 * the picture rectangle to a screen point. Key and focus events queue nothing; they only set this
 * file's Shift and Ctrl flags. A wheel event reads those flags, so it sees the modifiers as the
 * events read before it left them.
 */
#include "platform/real_host/window_pointer.h"

#include "platform/pointer_mapping.h"
#include "platform/real_host/window.h"

namespace {
// Shift as the events so far leave it: the modifier state SDL keeps is that of the newest
// event read, which may already be the key's release after the wheel turn.
bool shift_down = false;
bool ctrl_down = false; // likewise: a wheel turned with it zooms

// Where a window point falls on the screen, through the rectangle the presenter draws in.
PointerEvent at_window_point(PointerAction action, int window_x, int window_y)
{
    int window_width = 0, window_height = 0, output_width = 0, output_height = 0;
    SDL_GetWindowSize(host_window.sdl, &window_width, &window_height);
    // Window size is in logical points and the size in pixels is in output pixels; they differ on
    // high-DPI displays, so each coordinate is scaled before it is placed in the picture.
    SDL_GetWindowSizeInPixels(host_window.sdl, &output_width, &output_height);
    const PictureRect rect = picture_rect(output_width, output_height);
    const int output_x = window_to_output(window_x, window_width, output_width);
    const int output_y = window_to_output(window_y, window_height, output_height);
    const ScreenPoint point = screen_point_at(rect, output_x, output_y);
    PointerEvent event;
    event.action = action;
    event.x = point.x;
    event.y = point.y;
    // A point in the black border around the picture still gets x and y from screen_point_at, but
    // on_picture is false.
    event.on_picture = screen_pixel_at(rect, output_x, output_y).has_value();
    return event;
}
} // namespace

bool read_pointer_event(const SDL_Event& event, std::deque<PointerEvent>& pointer)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        queue_pointer_event(pointer, at_window_point(PointerAction::move, event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        PointerEvent button =
            at_window_point(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::press : PointerAction::release,
                            event.button.x, event.button.y);
        // SDL's button number is passed on unchanged.
        button.button = event.button.button;
        queue_pointer_event(pointer, button);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        const WheelNotches notches =
            wheel_notches(event.wheel.x, event.wheel.y, event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED, shift_down);
        // A turn that gives no notch in either direction queues nothing and reports false.
        if (notches == WheelNotches{}) return false;
        PointerEvent wheel;
        wheel.action = PointerAction::wheel;
        wheel.wheel_rows = notches.rows;
        wheel.wheel_cols = notches.cols;
        wheel.ctrl = ctrl_down;
        queue_pointer_event(pointer, wheel);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.scancode == SDL_SCANCODE_LSHIFT || event.key.keysym.scancode == SDL_SCANCODE_RSHIFT)
            shift_down = event.type == SDL_KEYDOWN;
        if (event.key.keysym.scancode == SDL_SCANCODE_LCTRL || event.key.keysym.scancode == SDL_SCANCODE_RCTRL)
            ctrl_down = event.type == SDL_KEYDOWN;
        return false;
    case SDL_WINDOWEVENT:
        // Losing focus clears both flags, because the release of a key held at that moment goes to
        // another window and would leave the flag set.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) shift_down = ctrl_down = false;
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            // A leave event carries no position, only its action.
            PointerEvent leave;
            leave.action = PointerAction::leave;
            queue_pointer_event(pointer, leave);
            return true;
        }
        return false;
    default: return false;
    }
}
