/*
 * Builds the table of signals that the tests send a writing program, each paired with the line
 * expected after the program's name on standard error. A fixed list of named signals comes first,
 * then every real-time signal in turn.
 */
#include "tests/ending_signals.h"

#include <csignal>

std::vector<EndingSignal> ending_signals()
{
    std::vector<EndingSignal> signals{
        {SIGHUP, "Hangup (SIGHUP)\n"},
        {SIGINT, "Interrupt (SIGINT)\n"},
        {SIGQUIT, "Quit (SIGQUIT)\n"},
        {SIGILL, "Illegal instruction (SIGILL)\n"},
        {SIGTRAP, "Trace/breakpoint trap (SIGTRAP)\n"},
        {SIGABRT, "Aborted (SIGABRT)\n"},
        {SIGBUS, "Bus error (SIGBUS)\n"},
        {SIGFPE, "Floating point exception (SIGFPE)\n"},
        {SIGUSR1, "User defined signal 1 (SIGUSR1)\n"},
        {SIGSEGV, "Segmentation fault (SIGSEGV)\n"},
        {SIGUSR2, "User defined signal 2 (SIGUSR2)\n"},
        {SIGPIPE, "Broken pipe (SIGPIPE)\n"},
        {SIGALRM, "Alarm clock (SIGALRM)\n"},
        {SIGTERM, "Terminated (SIGTERM)\n"},
        {SIGSTKFLT, "Stack fault (SIGSTKFLT)\n"},
        {SIGXCPU, "CPU time limit exceeded (SIGXCPU)\n"},
        {SIGVTALRM, "Virtual timer expired (SIGVTALRM)\n"},
        {SIGPROF, "Profiling timer expired (SIGPROF)\n"},
        {SIGPOLL, "I/O possible (SIGPOLL)\n"},
        {SIGPWR, "Power failure (SIGPWR)\n"},
        {SIGSYS, "Bad system call (SIGSYS)\n"},
    };
    // SIGRTMIN and SIGRTMAX may be read at run time rather than fixed, so the real-time signals
    // are added by a loop that includes both ends. Each is named by its distance from SIGRTMIN, so
    // the first is SIGRTMIN+0 and the third SIGRTMIN+2.
    for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time)
        signals.push_back({real_time, "Real-time signal (SIGRTMIN+" + std::to_string(real_time - SIGRTMIN) + ")\n"});
    return signals;
}
