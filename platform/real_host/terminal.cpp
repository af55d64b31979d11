#include "platform/real_host/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/real_host/terminal_settings.h"
#include "platform/write_all.h"

namespace {
constexpr char clear_sequence[] = "\x1b[H\x1b[2J";

// Written before any handler can run and only read after, so the handlers may use them.
termios saved_settings{};
termios raw_settings{};
bool settings_saved = false;
bool output_is_terminal = false;
volatile std::sig_atomic_t ending = 0; // the run is ending: raw input never returns

// A closed standard descriptor would be handed to the next file opened, the display's
// connection for one; /dev/null keeps its place, and reads as an ended input.
void keep_standard_descriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDWR);
}
} // namespace

void terminal_start()
{
    keep_standard_descriptors();
    output_is_terminal = ::isatty(STDOUT_FILENO);
    if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_settings) == 0) {
        raw_settings = raw_terminal_settings(saved_settings);
        settings_saved = true;
    }
    terminal_take_raw();
    std::atexit(terminal_restore);
}

void terminal_restore()
{
    ending = 1;
    terminal_lend_to_shell();
}

void terminal_lend_to_shell()
{
    if (settings_saved && terminal_in_foreground()) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_settings);
}

void terminal_take_raw()
{
    if (!settings_saved || ending || !terminal_in_foreground()) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
}

// In the background (bg) the terminal is the shell's, with its settings and its typed
// input, and setting it from there would stop the viewer (SIGTTOU) instead of ending it.
// A terminal that is not the controlling one has no foreground to ask about.
bool terminal_in_foreground()
{
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == ::getpgrp();
}

void terminal_clear()
{
    if (output_is_terminal) write_all(STDOUT_FILENO, clear_sequence, sizeof clear_sequence - 1);
}

void terminal_write(std::string_view text) { write_all(STDOUT_FILENO, text.data(), text.size()); }

int terminal_columns()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}
