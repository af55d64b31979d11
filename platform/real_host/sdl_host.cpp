// The real host: the graphics screen in an SDL window, the text screen in the terminal.
// Key presses from the window and from standard input wait in two queues that take
// turns (key_queues.h); pointer events and the followed file's news wait beside them.
// Between passes of the viewer that leave nothing to do, the host waits for input, the
// next clock tick or the next display refresh instead of spinning; the viewer's own loop
// is unchanged.
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input_owner.h"
#include "platform/key_queues.h"
#include "platform/real_host/file_watch.h"
#include "platform/real_host/input_wait.h"
#include "platform/real_host/latency_probe.h"
#include "platform/real_host/presenter.h"
#include "platform/real_host/signal_handlers.h"
#include "platform/real_host/standard_input.h"
#include "platform/real_host/terminal.h"
#include "platform/real_host/time_of_day.h"
#include "platform/real_host/window.h"
#include "platform/real_host/window_events.h"
#include "platform/real_host/x_connection.h"
#include "platform/wait_policy.h"

namespace {
struct Host {
    KeyQueues keys;
    std::deque<PointerEvent> pointer;
    // Pointer events came since the viewer last polled: a reason to end a rest. Events that
    // nobody takes (a wait for a key) are no reason to end the next one.
    bool pointer_news = false;
    PassRecord pass;
    std::int64_t last_tick = -1;
};
Host host;

void read_input()
{
    if (host_window.sdl && read_window_events(host.keys.window, host.pointer)) host.pointer_news = true;
    if (input_has_room(host.keys)) standard_input_read_keys(host.keys.input);
    file_watch_read();
}

RestView look_around()
{
    const std::int64_t now = time_of_day_ms();
    RestView view;
    // Fresh pointer events wake the viewer as a key does; a still pointer sends none.
    view.keys_pending = keys_pending(host.keys) || host.pointer_news;
    view.end_key_due = standard_input_end_pending();
    view.view_moving = host.pass.clock_read;
    view.tick_changed = clock_tick(now) != host.last_tick;
    const StandardInputView input = standard_input_view();
    view.input_in_background = standard_input_in_background(input);
    // fg after a handler found the background and before the look: nothing else would wake.
    view.input_to_take_back = standard_input_to_take_back(input);
    // Each tick of a moving view ends a rest: no need to compare the picture then.
    view.picture_stale = host_window.sdl && !rest_ends_whatever_the_picture(view) && presenter_picture_stale();
    view.ms_until_refresh = view.picture_stale ? presenter_ms_until_refresh() : 0;
    view.ms_until_tick = ms_until_next_tick(now);
    view.ms_until_escape_flush = standard_input_ms_until_escape_flush();
    view.input_can_wake = input_can_wake();
    // A stop of the following is news to say, and a change of permissions may make a
    // file refused before readable: both go to the viewer as a save does.
    const FileNews pending = file_watch_pending();
    view.state_saved = pending.finished || pending.stopped || pending.attributes;
    view.ms_until_title = window_ms_until_title();
    return view;
}

// Rests through a pass that left nothing to do: presents a changed picture once a
// refresh allows it, and returns when input comes or, while the view moves, the next
// tick begins.
void rest_until_something_is_due()
{
    for (;;) {
        if (host_window.sdl) show_window_title_if_due();
        const RestStep step = next_rest_step(look_around());
        switch (step.action) {
        case RestAction::stop: return;
        case RestAction::present: presenter_show(); break;
        case RestAction::wait:
            wait_for_input(static_cast<int>(step.timeout_ms));
            read_input();
            break;
        }
    }
}
} // namespace

void host_start()
{
    install_signal_handlers();
    terminal_start();
    host.keys.input_is_script = standard_input_is_script();
    // The server may go away from the moment the connection is made.
    take_over_display_loss();
    // Without a display the run ends here, before the banner and its wait for a key.
    open_display();
    terminal_take_screen();
}

void host_enter_graphics()
{
    // The window may be destroyed from the moment it exists: watched before the first picture.
    open_window();
    watch_x_connection();
    presenter_open(host_window.sdl);
}

void host_leave_graphics() { close_window(); }

void host_console_end() { terminal_restore(); }

void host_console_write(std::string_view text) { terminal_write(text); }

int host_console_columns() { return terminal_columns(); }

bool host_next_key(RawKey& key)
{
    if (pass_was_quiet(host.pass))
        rest_until_something_is_due();
    else if (host_window.sdl) {
        presenter_show_if_due();
        show_window_title_if_due();
    }
    read_input();
    host.pointer_news = false;
    host.pass = {};
    if (take_next_key(host.keys, key) || standard_input_end_key(key)) return true;
    // An end of input still to be handed out keeps the next poll from waiting.
    host.pass.poll_found_nothing = !standard_input_end_pending();
    return false;
}

void host_discard_typed_ahead_keys()
{
    read_input();
    discard_typed_ahead(host.keys);
}

void host_set_window_title(std::string_view title) { set_window_title(title); }

void host_set_clipboard_text(std::string_view text)
{
    if (host_window.sdl && !host_window.display_gone) SDL_SetClipboardText(std::string(text).c_str());
}

void host_follow_file(std::string_view path) { file_watch_start(std::string(path)); }

FileNews host_file_news()
{
    file_watch_read();
    if (file_watch_pending() == FileNews{}) return {};
    // The picture of the news before goes to the window first.
    if (host_window.sdl && presenter_picture_stale()) return {};
    const FileNews news = file_watch_take();
    if (news.finished) probe_state_saved();
    return news;
}

bool host_next_pointer_event(PointerEvent& event)
{
    if (host.pointer.empty()) return false;
    event = host.pointer.front();
    host.pointer.pop_front();
    // Like a key, an event gives the viewer something to do that the next pass may draw.
    host.pass.poll_found_nothing = false;
    return true;
}

std::int64_t host_time_of_day_ms()
{
    const std::int64_t now = time_of_day_ms();
    const std::int64_t tick = clock_tick(now);
    host.pass.clock_read = true;
    if (tick != host.last_tick) {
        host.pass.new_tick = true;
        host.last_tick = tick;
    }
    return now;
}

void host_exit(int status)
{
    terminal_restore();
    std::exit(status);
}
