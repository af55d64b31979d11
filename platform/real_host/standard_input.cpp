#include "platform/real_host/standard_input.h"

#include <cerrno>
#include <poll.h>
#include <string_view>
#include <unistd.h>

#include "platform/end_of_input.h"
#include "platform/keyboard.h"

namespace {
EndOfInput end_of_input;
} // namespace

void standard_input_read_keys(std::deque<RawKey>& keys)
{
    if (end_of_input.ended) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return;
    if (ready < 0 || (input.revents & POLLNVAL)) {
        end_of_input.ended = true;
        return;
    }
    char bytes[256];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        for (RawKey key : decode_terminal_bytes(std::string_view(bytes, static_cast<std::size_t>(count))))
            keys.push_back(key);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of a script's input, or input that cannot be read at all: a directory,
        // a descriptor open only for writing, a terminal that hung up.
        end_of_input.ended = true;
    }
}

int standard_input_fd() { return end_of_input.ended ? -1 : STDIN_FILENO; }

bool standard_input_end_key(RawKey& key) { return take_end_of_input_key(end_of_input, key); }

bool standard_input_end_pending() { return end_of_input_pending(end_of_input); }
