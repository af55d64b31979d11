#include "platform/real_host/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/keyboard.h"

namespace {
constexpr char clear_sequence[] = "\x1b[H\x1b[2J";

// Written before any handler can run and only read after, so the handlers may use them.
termios saved_settings{};
termios raw_settings{};
bool settings_saved = false;
bool output_is_terminal = false;
volatile std::sig_atomic_t ending = 0; // a fatal signal came: raw input never returns

bool input_ended = false;
bool end_armed = false;
bool end_delivered = false;

// What a signal that ends the run says on standard error; the words the shell uses.
struct FatalSignal {
    int number;
    const char* line;
};
constexpr FatalSignal fatal_signals[] = {
    {SIGINT, "Interrupted (SIGINT)\n"},           {SIGTERM, "Terminated (SIGTERM)\n"},
    {SIGHUP, "Hangup (SIGHUP)\n"},                {SIGQUIT, "Quit (SIGQUIT)\n"},
    {SIGPIPE, "Broken pipe (SIGPIPE)\n"},         {SIGSEGV, "Segmentation fault (SIGSEGV)\n"},
    {SIGBUS, "Bus error (SIGBUS)\n"},             {SIGFPE, "Floating point exception (SIGFPE)\n"},
    {SIGABRT, "Aborted (SIGABRT)\n"},
};

// Everything below up to the handlers is async-signal-safe: tcsetattr, write, sigaction.
void write_all(int fd, const char* text, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

void put_back_settings()
{
    if (settings_saved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_settings);
}

void take_raw_settings()
{
    if (settings_saved && !ending) ::tcsetattr(STDIN_FILENO, TCSANOW, &raw_settings);
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action{};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask); // SIGCONT still continues a stopped handler; its own handler waits
    ::sigaction(signal, &action, nullptr);
}

// Puts the console back as a normal end would, says why, and dies of the same signal.
void on_fatal_signal(int signal)
{
    ending = 1;
    put_back_settings();
    if (output_is_terminal) write_all(STDOUT_FILENO, clear_sequence, sizeof clear_sequence - 1);
    for (const FatalSignal& fatal : fatal_signals)
        if (fatal.number == signal) write_all(STDERR_FILENO, fatal.line, std::strlen(fatal.line));
    handle(signal, SIG_DFL);
    ::raise(signal); // delivered when the handler returns, as the signal is blocked until then
}

// Ctrl+Z: the shell gets its console back while the viewer is stopped, and raw input
// returns with fg.
void on_stop_signal(int)
{
    const int saved_errno = errno;
    put_back_settings();
    handle(SIGTSTP, SIG_DFL);
    sigset_t stop{};
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued.
    handle(SIGTSTP, on_stop_signal);
    take_raw_settings();
    errno = saved_errno;
}

// Also after a stop the viewer did not ask for (SIGSTOP, SIGTTIN): the shell may have
// changed the settings meanwhile.
void on_continue_signal(int)
{
    const int saved_errno = errno;
    take_raw_settings();
    errno = saved_errno;
}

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
        raw_settings = saved_settings;
        raw_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw_settings.c_cc[VMIN] = 0;
        raw_settings.c_cc[VTIME] = 0;
        settings_saved = true;
    }
    for (const FatalSignal& fatal : fatal_signals) handle(fatal.number, on_fatal_signal);
    handle(SIGTSTP, on_stop_signal);
    handle(SIGCONT, on_continue_signal);
    take_raw_settings();
    std::atexit(terminal_restore);
}

void terminal_restore()
{
    ending = 1;
    put_back_settings();
}

void terminal_write(std::string_view text) { write_all(STDOUT_FILENO, text.data(), text.size()); }

int terminal_columns()
{
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

void terminal_clear()
{
    if (output_is_terminal) terminal_write(clear_sequence);
}

void terminal_read_keys(std::deque<RawKey>& keys)
{
    if (input_ended) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&input, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return;
    if (ready < 0 || (input.revents & POLLNVAL)) {
        input_ended = true;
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
        input_ended = true;
    }
}

int terminal_input_fd() { return input_ended ? -1 : STDIN_FILENO; }

bool terminal_end_of_input_key(RawKey& key)
{
    if (!input_ended || end_delivered) return false;
    if (!end_armed) {
        end_armed = true;
        return false;
    }
    end_delivered = true;
    key = {13, 0x1C};
    return true;
}

bool terminal_end_of_input_pending() { return input_ended && !end_delivered; }
