// The real host: the graphics screen in an SDL window, the text screen in the terminal.
// Key presses from the window and from standard input share one queue. Between passes
// of the viewer that leave nothing to do, the host waits for input, the next clock tick
// or the next display refresh instead of spinning; the viewer's own loop is unchanged.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/real_host/latency_probe.h"
#include "platform/presentation_math.h"
#include "platform/real_host/presenter.h"
#include "platform/real_host/terminal.h"
#include "platform/real_host/window_keys.h"

namespace {
struct Host {
    SDL_Window* window = nullptr;
    Display* x_display = nullptr; // the window's X connection, to wait on and watch
    Window x_window = 0;
    bool display_gone = false;    // no more calls may reach the display
    bool focus_wanted = false;    // the keyboard focus, taken once the window is on screen
    std::deque<RawKey> keys;
    // How the viewer's last pass went, as its polls show: whether the poll that began it
    // found nothing, whether the clock was read (the view moves) and whether a new tick
    // came (a step was taken, whose picture is drawn in the next pass).
    bool pass_began_empty = false;
    bool clock_read = false;
    bool new_tick = false;
    std::int64_t last_tick = -1;
};
Host host;

// The X library ends the program itself when its connection breaks, past the console's
// restore; these handlers take the program's own way out instead, touching the display
// no more.
int on_display_lost(Display*)
{
    host.display_gone = true;
    leave_program(1, "The window's display went away");
}

XErrorHandler previous_x_error_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error)
{
    const bool our_window = error->resourceid == host.x_window;
    if (our_window && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        host.display_gone = true;
        leave_program(1, "The window was destroyed from outside");
    }
    return previous_x_error_handler ? previous_x_error_handler(display, error) : 0;
}

void watch_x_connection()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(host.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    host.x_display = info.info.x11.display;
    host.x_window = info.info.x11.window;
    XSetIOErrorHandler(on_display_lost);
    previous_x_error_handler = XSetErrorHandler(on_x_error);
}

void toggle_full_screen()
{
    const bool full = SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(host.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presenter_window_changed();
}

// The window's events: key presses join the queue; closing the window ends the run.
void read_window_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            leave_program(0, "The window was closed");
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) leave_program(0, "The window was closed");
            // Focus asked for before the window is viewable is refused, so ask when it shows.
            if (host.focus_wanted && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                host.focus_wanted = false;
                SDL_RaiseWindow(host.window);
                SDL_SetWindowInputFocus(host.window);
            }
            presenter_window_changed();
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
                if (!event.key.repeat) toggle_full_screen();
                break;
            }
            RawKey raw{};
            if (raw_key_for(key, raw)) {
                host.keys.push_back(raw);
                probe_key_arrived();
            }
            break;
        }
        default:
            break;
        }
    }
}

void read_keys()
{
    if (host.window) read_window_events();
    terminal_read_keys(host.keys);
}

// Blocks until the window or standard input has something, or timeout_ms passes
// (-1: no time limit). False when there is nothing that could end the wait.
bool wait_for_input(int timeout_ms)
{
    pollfd sources[2];
    nfds_t count = 0;
    if (host.window) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
        if (!host.x_display) {
            // Not X11: SDL's own wait, waking often enough to see the terminal's keys.
            constexpr int terminal_check_ms = 10;
            const bool terminal_live = terminal_input_fd() >= 0;
            SDL_WaitEventTimeout(nullptr, terminal_live && (timeout_ms < 0 || timeout_ms > terminal_check_ms)
                                              ? terminal_check_ms
                                              : timeout_ms);
            return true;
        }
        if (XEventsQueued(host.x_display, QueuedAfterFlush) > 0) return true;
        sources[count++] = {ConnectionNumber(host.x_display), POLLIN, 0};
    }
    if (terminal_input_fd() >= 0) sources[count++] = {terminal_input_fd(), POLLIN, 0};
    if (count == 0 && timeout_ms < 0) return false;
    ::poll(sources, count, timeout_ms);
    return true;
}

std::int64_t time_of_day_ms()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * std::int64_t{1000} + now.tv_nsec / 1000000;
}

// Waits out a pass that left nothing to do: presents a changed picture once a refresh
// allows it, and returns when input comes or, while the view moves, the next tick begins.
void rest_until_due()
{
    for (;;) {
        if (!host.keys.empty()) return;
        const std::int64_t now = time_of_day_ms();
        if (host.clock_read && clock_tick(now) != host.last_tick) return;
        std::int64_t timeout_ms = -1;
        if (host.window && presenter_picture_stale()) {
            timeout_ms = presenter_ms_until_refresh();
            if (timeout_ms == 0) {
                presenter_show();
                continue;
            }
        }
        if (host.clock_read) {
            const std::int64_t until_tick = ms_until_next_tick(now);
            timeout_ms = timeout_ms < 0 ? until_tick : std::min(timeout_ms, until_tick);
        }
        if (!wait_for_input(static_cast<int>(timeout_ms))) return;
        read_keys();
    }
}
} // namespace

void host_start() { terminal_start(); }

void host_enter_graphics()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the terminal's handlers restore the console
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
    host.window = SDL_CreateWindow("Parvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host.window) sdl_failure("Cannot open the window");
    watch_x_connection();
    SDL_StopTextInput(); // keys only: no input method between the keyboard and the viewer
    SDL_SetWindowMinimumSize(host.window, 320, 240);
    presenter_open(host.window);
    host.focus_wanted = true;
}

void host_leave_graphics()
{
    if (host.window && !host.display_gone) {
        presenter_close();
        SDL_DestroyWindow(host.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    host.window = nullptr;
    host.x_display = nullptr;
    terminal_clear();
}

void host_console_write(std::string_view text) { terminal_write(text); }

int host_console_columns() { return terminal_columns(); }

bool host_next_key(RawKey& key)
{
    const bool quiet_pass = host.pass_began_empty && !host.new_tick;
    if (quiet_pass)
        rest_until_due();
    else if (host.window)
        presenter_show_if_due();
    read_keys();
    host.clock_read = false;
    host.new_tick = false;
    if (!host.keys.empty()) {
        key = host.keys.front();
        host.keys.pop_front();
        host.pass_began_empty = false;
        return true;
    }
    if (terminal_end_of_input_key(key)) {
        host.pass_began_empty = false;
        return true;
    }
    // An end of input still to be handed out keeps the next poll from waiting.
    host.pass_began_empty = !terminal_end_of_input_pending();
    return false;
}

std::int64_t host_time_of_day_ms()
{
    const std::int64_t now = time_of_day_ms();
    const std::int64_t tick = clock_tick(now);
    host.clock_read = true;
    if (tick != host.last_tick) {
        host.new_tick = true;
        host.last_tick = tick;
    }
    return now;
}

void host_exit(int status)
{
    terminal_restore();
    std::exit(status);
}
