#include "platform/real_host/signal_handlers.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "platform/real_host/terminal.h"
#include "platform/write_all.h"

namespace {
// What a signal that ends the run says on standard error; the words the shell uses.
struct FatalSignal {
    int number;
    const char* line;
};
constexpr FatalSignal fatal_signals[] = {
    {SIGINT, "parvane: Interrupted (SIGINT)\n"},
    {SIGTERM, "parvane: Terminated (SIGTERM)\n"},
    {SIGHUP, "parvane: Hangup (SIGHUP)\n"},
    {SIGQUIT, "parvane: Quit (SIGQUIT)\n"},
    {SIGPIPE, "parvane: Broken pipe (SIGPIPE)\n"},
    {SIGSEGV, "parvane: Segmentation fault (SIGSEGV)\n"},
    {SIGBUS, "parvane: Bus error (SIGBUS)\n"},
    {SIGFPE, "parvane: Floating point exception (SIGFPE)\n"},
    {SIGABRT, "parvane: Aborted (SIGABRT)\n"},
};

void install_handler(int signal, void (*handler)(int))
{
    struct sigaction action{};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask); // SIGCONT still continues a stopped handler; its own handler waits
    ::sigaction(signal, &action, nullptr);
}

// Only async-signal-safe calls from here on: tcsetattr, write, sigaction, raise.
void on_fatal_signal(int signal)
{
    terminal_restore();
    terminal_clear();
    for (const FatalSignal& fatal : fatal_signals)
        if (fatal.number == signal) write_all(STDERR_FILENO, fatal.line, std::strlen(fatal.line));
    install_handler(signal, SIG_DFL);
    ::raise(signal); // delivered when the handler returns, as the signal is blocked until then
}

// Ctrl+Z: the shell gets its console back while the viewer is stopped, and raw input
// returns with fg.
void on_stop_signal(int)
{
    const int saved_errno = errno;
    terminal_lend_to_shell();
    install_handler(SIGTSTP, SIG_DFL);
    sigset_t stop{};
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(SIGTSTP);
    // Continued.
    install_handler(SIGTSTP, on_stop_signal);
    terminal_take_raw();
    errno = saved_errno;
}

// Also after a stop the viewer did not ask for (SIGSTOP, SIGTTIN): the shell may have
// changed the settings meanwhile.
void on_continue_signal(int)
{
    const int saved_errno = errno;
    terminal_take_raw();
    errno = saved_errno;
}
} // namespace

void install_signal_handlers()
{
    for (const FatalSignal& fatal : fatal_signals) install_handler(fatal.number, on_fatal_signal);
    install_handler(SIGTSTP, on_stop_signal);
    install_handler(SIGCONT, on_continue_signal);
}
