#pragma once
// The window that shows the graphics screen, and its X connection where there is one.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <string_view>

struct HostWindow {
    SDL_Window* sdl = nullptr;
    Display* x_display = nullptr; // the window's X connection, to wait on and watch
    Window x_window = 0;
    bool display_gone = false; // no more calls may reach the display
    bool focus_wanted = false; // the keyboard focus, taken once the window is on screen
};
extern HostWindow host_window;

// Opens the connection to the display the window will show on; a failure ends the run.
void open_display();
// Opens the window at its default size; a failure ends the run.
void open_window();
// Closes the window, unless its display has gone, when nothing may reach it any more.
void close_window();
void toggle_full_screen();
// Kept for the window to open with; an open one shows it when it changed, at most once
// per display refresh (title_pace.h).
void set_window_title(std::string_view title);
// Milliseconds until a title still to be shown may be set; -1 when none waits.
std::int64_t window_ms_until_title();
// Sets the title still to be shown if its refresh has come.
void show_window_title_if_due();
// Focus asked for before the window is viewable is refused, so it is asked for when the
// window shows.
void take_focus_once_shown();
