#include "platform/real_host/signal_handlers.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/real_host/terminal.h"
#include "platform/write_all.h"

namespace {
// Every signal whose default action ends the process, with the words the shell uses.
struct FatalSignal {
    int number;
    const char* words;
};
constexpr FatalSignal fatal_signals[] = {
    {SIGHUP, "Hangup"},
    {SIGINT, "Interrupted"},
    {SIGQUIT, "Quit"},
    {SIGILL, "Illegal instruction"},
    {SIGTRAP, "Trace/breakpoint trap"},
    {SIGABRT, "Aborted"},
    {SIGBUS, "Bus error"},
    {SIGFPE, "Floating point exception"},
    {SIGUSR1, "User defined signal 1"},
    {SIGSEGV, "Segmentation fault"},
    {SIGUSR2, "User defined signal 2"},
    {SIGPIPE, "Broken pipe"},
    {SIGALRM, "Alarm clock"},
    {SIGTERM, "Terminated"},
    {SIGSTKFLT, "Stack fault"},
    {SIGXCPU, "CPU time limit exceeded"},
    {SIGXFSZ, "File size limit exceeded"},
    {SIGVTALRM, "Virtual timer expired"},
    {SIGPROF, "Profiling timer expired"},
    {SIGPOLL, "I/O possible"},
    {SIGPWR, "Power failure"},
    {SIGSYS, "Bad system call"},
};

// The line each signal leaves, made before any handler can run: a handler may not format.
char signal_lines[NSIG][64];

void set_line(int signal, const char* words, const char* name)
{
    std::snprintf(signal_lines[signal], sizeof signal_lines[signal], "parvane: %s (SIG%s)\n", words, name);
}

void install_handler(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigfillset(&action.sa_mask); // SIGCONT still continues a stopped handler; its own handler waits
    ::sigaction(signal, &action, nullptr);
}

// Only async-signal-safe calls from here on: tcsetattr, tcgetpgrp, write, sigaction, raise.
void on_fatal_signal(int signal)
{
    terminal_restore();
    write_all(STDERR_FILENO, signal_lines[signal], std::strlen(signal_lines[signal]));
    install_handler(signal, SIG_DFL);
    ::raise(signal); // delivered when the handler returns, as the signal is blocked until then
}

// Ctrl+Z: the shell gets its console and its screen back while the viewer is stopped,
// and raw input and the alternate screen return with fg.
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

// A signal the program was started with ignored stays ignored: nohup, a shell's
// background job, a launcher that means it.
bool ignored_at_start(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void take_over(int signal, void (*handler)(int))
{
    if (!ignored_at_start(signal)) install_handler(signal, handler);
}
} // namespace

void install_signal_handlers()
{
    for (const FatalSignal& fatal : fatal_signals) {
        set_line(fatal.number, fatal.words, sigabbrev_np(fatal.number) ? sigabbrev_np(fatal.number) : "?");
        take_over(fatal.number, on_fatal_signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        char name[16];
        std::snprintf(name, sizeof name, "RTMIN+%d", signal - SIGRTMIN);
        set_line(signal, "Real-time signal", name);
        take_over(signal, on_fatal_signal);
    }
    take_over(SIGTSTP, on_stop_signal);
    take_over(SIGCONT, on_continue_signal);
}
