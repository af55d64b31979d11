/*
 * Blocks until the window, standard input or the followed file has news, with one poll over their
 * descriptors; on a window system other than X11, SDL's own wait runs instead, in slices short
 * enough to notice terminal keys or file news.
 */
#include "platform/real_host/input_wait.h"

#include <poll.h>

#include "platform/real_host/file_watch.h"
#include "platform/real_host/standard_input.h"
#include "platform/real_host/window.h"

bool input_can_wake() { return host_window.sdl || standard_input_fd() >= 0 || file_watch_fd() >= 0; }

void wait_for_input(int timeout_ms)
{
    pollfd sources[3];
    nfds_t count = 0;
    if (host_window.sdl) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        if (!host_window.x_display) {
            // Not X11: SDL's own wait, waking often enough to see the terminal's keys.
            constexpr int terminal_check_ms = 10;
            const bool terminal_live = standard_input_fd() >= 0 || file_watch_fd() >= 0;
            // With a live terminal, a timeout of -1 or 500 becomes a 10 ms wait, while a timeout
            // of 4 stays 4.
            SDL_WaitEventTimeout(nullptr, terminal_live && (timeout_ms < 0 || timeout_ms > terminal_check_ms)
                                              ? terminal_check_ms
                                              : timeout_ms);
            return;
        }
        // Events already read off the connection would not wake poll.
        if (XEventsQueued(host_window.x_display, QueuedAfterFlush) > 0) return;
        sources[count++] = {ConnectionNumber(host_window.x_display), POLLIN, 0};
    }
    if (standard_input_fd() >= 0) sources[count++] = {standard_input_fd(), POLLIN, 0};
    if (file_watch_fd() >= 0) sources[count++] = {file_watch_fd(), POLLIN, 0};
    ::poll(sources, count, timeout_ms);
}
