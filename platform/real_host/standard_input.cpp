#include "platform/real_host/standard_input.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <string_view>
#include <unistd.h>

#include "platform/end_of_input.h"
#include "platform/input_owner.h"
#include "platform/real_host/terminal.h"
#include "platform/real_host/time_of_day.h"
#include "platform/terminal_key_decoder.h"

namespace {
// Small reads, so that a flood adds little to the queue between two looks at its room.
constexpr std::size_t read_bytes = 64;

EndOfInput end_of_input;
TerminalKeyDecoder decoder;

void append(std::deque<RawKey>& keys, const std::vector<RawKey>& decoded)
{
    keys.insert(keys.end(), decoded.begin(), decoded.end());
}

void input_ended(std::deque<RawKey>& keys)
{
    end_of_input.ended = true;
    append(keys, flush_terminal_keys(decoder)); // a lone ESC at the very end is Esc
}

// A lone ESC whose wait is over is Esc, also when no byte can follow it now.
void flush_lone_escape(std::deque<RawKey>& keys)
{
    if (lone_escape_wait_ms(decoder, monotonic_ms()) == 0) append(keys, flush_terminal_keys(decoder));
}

bool input_is_terminal()
{
    static const bool terminal = ::isatty(STDIN_FILENO);
    return terminal;
}

// What a script or the viewer's own terminal holds now.
void read_now(std::deque<RawKey>& keys)
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return flush_lone_escape(keys);
    if (ready < 0 || (input.revents & POLLNVAL)) return input_ended(keys);
    char bytes[read_bytes];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        append(keys,
               feed_terminal_bytes(decoder, std::string_view(bytes, static_cast<std::size_t>(count)), monotonic_ms()));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of a script's input, or input that cannot be read at all: a directory,
        // a descriptor open only for writing, a terminal that hung up.
        input_ended(keys);
    }
}
} // namespace

StandardInputView standard_input_view()
{
    return {.is_terminal = input_is_terminal(),
            .in_foreground = input_is_terminal() && terminal_in_foreground(),
            .ended = end_of_input.ended,
            .lent = terminal_lent_to_shell()};
}

bool standard_input_is_script() { return !input_is_terminal(); }

void standard_input_read_keys(std::deque<RawKey>& keys)
{
    if (end_of_input.ended) return;
    // Ctrl+Z and bg between the look and the read would have the read stop the viewer
    // (SIGTTIN): the stop waits until the read is done.
    sigset_t stop{};
    sigset_t before{};
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_BLOCK, &stop, &before);
    const StandardInputView input = standard_input_view();
    if (standard_input_ours(input)) {
        // bash's fg gives a running job its terminal back without a signal, at any moment
        // after bg: raw keys return here then, as SIGCONT's handler takes them back after
        // a stop in the foreground.
        if (standard_input_to_take_back(input)) terminal_take_raw();
        read_now(keys);
    } else {
        flush_lone_escape(keys);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

int standard_input_fd() { return standard_input_ours(standard_input_view()) ? STDIN_FILENO : -1; }

std::int64_t standard_input_ms_until_escape_flush() { return lone_escape_wait_ms(decoder, monotonic_ms()); }

bool standard_input_end_key(RawKey& key) { return take_end_of_input_key(end_of_input, key); }

bool standard_input_end_pending() { return end_of_input_pending(end_of_input); }
