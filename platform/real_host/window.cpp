#include "platform/real_host/window.h"

#include <string>

#include "platform/display_failure.h"
#include "platform/error_line.h"
#include "platform/presentation_math.h"
#include "platform/program_end.h"
#include "platform/real_host/presenter.h"
#include "platform/real_host/sdl_failure.h"
#include "platform/real_host/time_of_day.h"
#include "platform/real_host/window_icon.h"
#include "platform/title_pace.h"

HostWindow host_window;

namespace {
// The title the window opens with, until the viewer names its file.
TitlePace title_pace{.wanted = "Parvane", .shown = "", .shown_at_ms = 0, .ever_shown = false};

// What SDL has to say goes to standard error as every line of the program does, begun
// with its name.
void log_library_line(void*, int, SDL_LogPriority, const char* message) { print_error_line(message); }
} // namespace

void open_display()
{
    SDL_LogSetOutputFunction(log_library_line, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the host's own handlers restore the console
    // The window is an X window: the other drivers are tried only when the user names one,
    // so that no library of theirs speaks up unasked (Wayland's, without XDG_RUNTIME_DIR).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0"); // no input method's window over the picture
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) leave_program(1, display_failure(SDL_getenv("DISPLAY"), wanted, SDL_GetError()));
    // A driver that draws off screen would let the viewer run on with nothing to see;
    // unless someone asked for it, say so and stop.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted))
        leave_program(1, "Cannot open the graphics screen: no display to show it on");
}

void open_window()
{
    SDL_Rect desktop{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int width = 0, height = 0;
    default_window_size(desktop.w, desktop.h, width, height);
    host_window.sdl = SDL_CreateWindow(title_pace.wanted.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host_window.sdl) sdl_failure("Cannot open the window");
    show_window_icon(host_window.sdl);
    title_shown(title_pace, monotonic_ms());
    SDL_StartTextInput(); // the layout's text brings the character keys, as typed
    SDL_SetWindowMinimumSize(host_window.sdl, 320, 240);
    host_window.focus_wanted = true;
}

void close_window()
{
    if (host_window.sdl && !host_window.display_gone) {
        presenter_close();
        SDL_DestroyWindow(host_window.sdl);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    host_window.sdl = nullptr;
    host_window.x_display = nullptr;
}

void toggle_full_screen()
{
    const bool full = SDL_GetWindowFlags(host_window.sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(host_window.sdl, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presenter_window_changed();
}

void set_window_title(std::string_view title)
{
    title_pace.wanted = title;
    show_window_title_if_due();
}

std::int64_t window_ms_until_title()
{
    if (!host_window.sdl || host_window.display_gone) return -1;
    return ms_until_title(title_pace, monotonic_ms(), presenter_refresh_ms());
}

void show_window_title_if_due()
{
    if (window_ms_until_title() != 0) return;
    SDL_SetWindowTitle(host_window.sdl, title_pace.wanted.c_str());
    title_shown(title_pace, monotonic_ms());
}

void take_focus_once_shown()
{
    if (!host_window.focus_wanted) return;
    host_window.focus_wanted = false;
    SDL_RaiseWindow(host_window.sdl);
    SDL_SetWindowInputFocus(host_window.sdl);
}
