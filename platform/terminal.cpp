#include "platform/terminal.h"

#include <csignal>
#include <cstdlib>
#include <deque>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/keyboard.h"

namespace {
termios saved_settings{};
volatile std::sig_atomic_t settings_saved = 0;

std::deque<RawKey> pending;
bool input_ended = false;    // standard input reached its end
bool end_armed = false;      // an empty poll has followed the end
bool end_delivered = false;  // and the end has been given out as a key press

// Restores the console and dies of the signal as if nothing had caught it.
void on_fatal_signal(int signal)
{
    if (settings_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void read_input()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0) return;
    char bytes[256];
    const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
        for (RawKey key : decode_terminal_bytes(std::string_view(bytes, static_cast<std::size_t>(count))))
            pending.push_back(key);
    } else if (count == 0 || (input.revents & POLLHUP)) {
        input_ended = true;
    }
}
} // namespace

void terminal_start()
{
    if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_settings) == 0) {
        settings_saved = 1;
        termios raw = saved_settings;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, on_fatal_signal);
    std::atexit(terminal_restore);
}

void terminal_restore()
{
    if (settings_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_settings);
}

void terminal_write(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

int terminal_columns()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

void terminal_clear()
{
    if (::isatty(STDOUT_FILENO)) terminal_write("\x1b[H\x1b[2J");
}

bool terminal_next_key(RawKey& key)
{
    if (pending.empty() && !input_ended) read_input();
    if (!pending.empty()) {
        key = pending.front();
        pending.pop_front();
        return true;
    }
    // The end of a script or launcher's input is one key press, given out after an
    // empty poll so that a wait for a fresh key sees it.
    if (input_ended && !end_delivered) {
        if (end_armed) {
            end_delivered = true;
            key = {13, 0x1C};
            return true;
        }
        end_armed = true;
    }
    return false;
}

void terminal_nap()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (!input_ended) ::poll(&input, 1, 1);
}
