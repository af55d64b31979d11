#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "output_rule/write_whole.h"

namespace {
int signal_seen_fd = -1;

extern "C" void note_signal(int)
{
    const char seen = 's';
    [[maybe_unused]] const ssize_t ignored = ::write(signal_seen_fd, &seen, 1);
}

char process_state(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// A signal whose handler does not restart the call interrupts a write held by a full
// pipe before it moved a byte: the write is tried again and every byte arrives in order.
TEST(WriteWhole, AnInterruptedWriteIsTriedAgain)
{
    int data[2], seen[2];
    ASSERT_EQ(::pipe(data), 0);
    ASSERT_EQ(::pipe(seen), 0);
    // The pipe full before the child writes, so its first write waits without moving a byte.
    ASSERT_EQ(::fcntl(data[1], F_SETFL, O_NONBLOCK), 0);
    std::size_t filled = 0;
    for (const char block[512] = {}; ::write(data[1], block, sizeof block) > 0;) filled += sizeof block;
    ASSERT_EQ(errno, EAGAIN);
    ASSERT_EQ(::fcntl(data[1], F_SETFL, 0), 0);

    std::vector<char> payload(100000);
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 23);
    const pid_t child = ::fork();
    if (child == 0) {
        signal_seen_fd = seen[1];
        struct sigaction action {};
        action.sa_handler = note_signal; // no SA_RESTART: the wait ends with EINTR
        ::sigaction(SIGUSR1, &action, nullptr);
        ::_exit(write_whole(data[1], payload.data(), payload.size()) == 0 ? 0 : 1);
    }
    ::close(data[1]);
    ::close(seen[1]);
    while (process_state(child) != 'S') ::usleep(1000);
    ::kill(child, SIGUSR1);
    char note = 0;
    ASSERT_EQ(::read(seen[0], &note, 1), 1) << "the handler ran";

    std::vector<char> received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(data[0], buffer, sizeof buffer)) > 0;)
        received.insert(received.end(), buffer, buffer + n);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "write_whole gave up";
    ASSERT_EQ(received.size(), filled + payload.size());
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), received.begin() + static_cast<std::ptrdiff_t>(filled)));
    ::close(data[0]);
    ::close(seen[0]);
}

TEST(WriteWhole, AFailedWriteGivesItsReason)
{
    int data[2];
    ASSERT_EQ(::pipe(data), 0);
    ::close(data[0]);
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(write_whole(data[1], "x", 1), EPIPE);
    ::signal(SIGPIPE, previous);
    EXPECT_EQ(write_whole(-1, "x", 1), EBADF);
    ::close(data[1]);
}
} // namespace
