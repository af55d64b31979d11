#include "platform/real_host/standard_input.h"

#include <cerrno>
#include <poll.h>
#include <string_view>
#include <unistd.h>

#include "platform/end_of_input.h"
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
} // namespace

bool standard_input_is_script() { return !::isatty(STDIN_FILENO); }

void standard_input_read_keys(std::deque<RawKey>& keys)
{
    if (end_of_input.ended) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) {
        if (lone_escape_wait_ms(decoder, monotonic_ms()) == 0) append(keys, flush_terminal_keys(decoder));
        return;
    }
    if (ready < 0 || (input.revents & POLLNVAL)) return input_ended(keys);
    char bytes[read_bytes];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        append(keys, feed_terminal_bytes(decoder, std::string_view(bytes, static_cast<std::size_t>(count)),
                                         monotonic_ms()));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of a script's input, or input that cannot be read at all: a directory,
        // a descriptor open only for writing, a terminal that hung up.
        input_ended(keys);
    }
}

int standard_input_fd() { return end_of_input.ended ? -1 : STDIN_FILENO; }

std::int64_t standard_input_ms_until_escape_flush() { return lone_escape_wait_ms(decoder, monotonic_ms()); }

bool standard_input_end_key(RawKey& key) { return take_end_of_input_key(end_of_input, key); }

bool standard_input_end_pending() { return end_of_input_pending(end_of_input); }
