// A write interrupted by a signal (a stop and a continue, say) goes on where it was.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "platform/write_all.h"

namespace {
volatile std::sig_atomic_t interrupted = 0;
// Runs once the kernel has broken off the blocked write.
void interrupt(int) { interrupted = 1; }

// The kernel's own word on which system call a thread is blocked in, if it gives one.
long blocked_in(pid_t thread)
{
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    file >> number;
    return number;
}

TEST(WriteAll, GoesOnAfterASignalInterruptsTheWrite)
{
    if (blocked_in(static_cast<pid_t>(::syscall(SYS_gettid))) == -1) GTEST_SKIP() << "no /proc/self/task/*/syscall";
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    // A full pipe, so that the write blocks before a byte of it is taken.
    ::fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
    std::string filler(4096, 'f');
    long queued = 0;
    for (ssize_t n; (n = ::write(pipe_ends[1], filler.data(), filler.size())) > 0;) queued += n;
    ::fcntl(pipe_ends[1], F_SETFL, 0);

    interrupted = 0;
    struct sigaction action {
    }, previous{};
    action.sa_handler = interrupt; // no SA_RESTART: the blocked write returns EINTR
    ::sigaction(SIGUSR1, &action, &previous);
    const pid_t writer = static_cast<pid_t>(::syscall(SYS_gettid));
    const pthread_t writer_thread = ::pthread_self();
    std::atomic<long> received{0};
    std::thread reader([&] {
        while (blocked_in(writer) != SYS_write) std::this_thread::yield();
        ::pthread_kill(writer_thread, SIGUSR1);
        while (!interrupted) std::this_thread::yield();
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) received += n;
    });
    const std::string text(100, 't');
    write_all(pipe_ends[1], text.data(), text.size());
    ::close(pipe_ends[1]);
    reader.join();
    ::close(pipe_ends[0]);
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(received, queued + static_cast<long>(text.size()));
}
} // namespace
