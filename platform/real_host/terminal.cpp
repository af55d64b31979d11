#include "platform/real_host/terminal.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/real_host/terminal_settings.h"
#include "platform/real_host/terminfo_sequences.h"
#include "platform/write_all.h"

namespace {
// The terminal's own sequences, looked up for TERM at the start: a handler may not look
// anything up.
TerminalSequences sequences;

// Written before any handler can run and only read after, so the handlers may use them.
termios saved_settings{};
termios raw_settings{};
bool settings_saved = false;
bool output_is_terminal = false;
volatile std::sig_atomic_t ending = 0; // the run is ending: raw input never returns

// What the user's screen has become: the run wrote on it (the end clears it, where no
// alternate screen keeps it), or the alternate screen shows over it, or the alternate
// screen was left for the shell while the viewer was stopped or in the background and
// shows again with the raw keys.
volatile std::sig_atomic_t screen_taken = 0;
volatile std::sig_atomic_t alternate_shown = 0;
volatile std::sig_atomic_t alternate_lent = 0;
// The shell holds the terminal (a stop, the background, a start in the background): raw
// keys are to be taken back the first time the viewer finds itself in the foreground.
volatile std::sig_atomic_t raw_lent = 0;

// The text written on the alternate screen, written again when the screen comes back after
// a stop: the terminal shows it empty. Bytes are added before the size that shows them.
char shown_text[4096];
volatile std::sig_atomic_t shown_size = 0;

// A closed standard descriptor would be handed to the next file opened, the display's
// connection for one; /dev/null keeps its place, and reads as an ended input.
void keep_standard_descriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDWR);
}

void write_sequence(const TerminalSequence& sequence) { write_all(STDOUT_FILENO, sequence.bytes, sequence.size); }

void show_alternate()
{
    write_sequence(sequences.enter_alternate);
    alternate_shown = 1;
    write_all(STDOUT_FILENO, shown_text, static_cast<std::size_t>(shown_size));
}
} // namespace

void terminal_start()
{
    keep_standard_descriptors();
    output_is_terminal = ::isatty(STDOUT_FILENO);
    if (output_is_terminal) sequences = look_up_terminal_sequences(STDOUT_FILENO);
    if (::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_settings) == 0) {
        raw_settings = raw_terminal_settings(saved_settings);
        settings_saved = true;
    }
    terminal_take_raw();
    std::atexit(terminal_restore);
}

void terminal_take_screen()
{
    if (!output_is_terminal) return;
    screen_taken = 1;
    if (sequences.enter_alternate.size == 0) return;
    // Started in the background, the viewer leaves the shell's screen alone until fg.
    if (terminal_in_foreground())
        show_alternate();
    else
        alternate_lent = 1;
}

void terminal_restore()
{
    ending = 1;
    terminal_lend_to_shell();
    alternate_lent = 0;
    if (!screen_taken) return;
    screen_taken = 0;
    if (alternate_shown)
        write_sequence(sequences.leave_alternate);
    else if (sequences.enter_alternate.size == 0 && terminal_in_foreground())
        write_sequence(sequences.clear);
    alternate_shown = 0;
}

void terminal_lend_to_shell()
{
    if (settings_saved && terminal_in_foreground()) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_settings);
    raw_lent = 1;
    if (alternate_shown && !ending) {
        write_sequence(sequences.leave_alternate);
        alternate_shown = 0;
        alternate_lent = 1;
    }
}

void terminal_take_raw()
{
    if (ending) return;
    if (!terminal_in_foreground()) {
        raw_lent = 1;
        return;
    }
    raw_lent = 0;
    if (settings_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
    if (alternate_lent) {
        alternate_lent = 0;
        show_alternate();
    }
}

bool terminal_lent_to_shell() { return raw_lent; }

// In the background (bg) the terminal is the shell's, with its settings and its typed
// input, and setting it from there would stop the viewer (SIGTTOU) instead of ending it.
// A terminal that is not the controlling one has no foreground to ask about.
bool terminal_in_foreground()
{
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);
    return foreground == -1 || foreground == ::getpgrp();
}

void terminal_write(std::string_view text)
{
    write_all(STDOUT_FILENO, text.data(), text.size());
    if (!alternate_shown && !alternate_lent) return;
    const auto kept = static_cast<std::size_t>(shown_size);
    const std::size_t added = std::min(text.size(), sizeof shown_text - kept);
    std::memcpy(shown_text + kept, text.data(), added);
    shown_size = static_cast<std::sig_atomic_t>(kept + added);
}

int terminal_columns()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}
