/*
 * Installs Xlib handlers that send a lost connection, or an error about the viewer's own window,
 * into leave_program. Each marks display_gone first, so closing the window touches the display no
 * more. Other X errors go to the handler that was set before.
 */
#include "platform/real_host/x_connection.h"

#include "platform/program_end.h"
#include "platform/real_host/window.h"
#include "platform/x_error_rule.h"

namespace {
XErrorHandler previous_x_error_handler = nullptr;

int on_display_lost(Display*)
{
    host_window.display_gone = true;
    leave_program(1, "The window's display went away");
}

int on_x_error(Display* display, XErrorEvent* error)
{
    static_assert(BadWindow == x_bad_window && BadDrawable == x_bad_drawable);
    // window_gone_error decides from the error's resource and code, against the window recorded in
    // watch_x_connection.
    if (window_gone_error(error->resourceid, error->error_code, host_window.x_window)) {
        host_window.display_gone = true;
        leave_program(1, "The window was destroyed from outside");
    }
    return previous_x_error_handler ? previous_x_error_handler(display, error) : 0;
}
} // namespace

void take_over_display_loss() { XSetIOErrorHandler(on_display_lost); }

void watch_x_connection()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Without X11 window info, x_display stays null and no error handler is installed.
    if (!SDL_GetWindowWMInfo(host_window.sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
    host_window.x_display = info.info.x11.display;
    host_window.x_window = info.info.x11.window;
    XSetIOErrorHandler(on_display_lost); // again: SDL may set its own while it starts
    previous_x_error_handler = XSetErrorHandler(on_x_error);
}
