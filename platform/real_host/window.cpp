#include "platform/real_host/window.h"

#include <string>

#include "platform/presentation_math.h"
#include "platform/program_end.h"
#include "platform/real_host/presenter.h"
#include "platform/real_host/sdl_failure.h"

HostWindow host_window;

void open_window()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the host's own handlers restore the console
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");        // no input method's window over the picture
    if (SDL_Init(SDL_INIT_VIDEO) != 0) sdl_failure("Cannot open the graphics screen");
    // Without a display SDL falls back to drawing off screen, and the viewer would run on
    // with nothing to see; unless someone asked for that driver, say so and stop.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted))
        leave_program(1, "Cannot open the graphics screen: no display to show it on");
    SDL_Rect desktop{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int width = 0, height = 0;
    default_window_size(desktop.w, desktop.h, width, height);
    host_window.sdl = SDL_CreateWindow(host_window.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host_window.sdl) sdl_failure("Cannot open the window");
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
    if (title == host_window.title) return;
    host_window.title = title;
    if (host_window.sdl && !host_window.display_gone) SDL_SetWindowTitle(host_window.sdl, host_window.title.c_str());
}

void take_focus_once_shown()
{
    if (!host_window.focus_wanted) return;
    host_window.focus_wanted = false;
    SDL_RaiseWindow(host_window.sdl);
    SDL_SetWindowInputFocus(host_window.sdl);
}
