#pragma once
// What may lie at a program's output name besides a file, made in a test's own folder:
// device nodes, sockets, FIFOs and terminals, and a reader that empties a FIFO while a program writes.
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// The type bits of what is at the name, the name itself and not what a link leads to.
mode_t node_type(const std::string& path);
// A node made in the current folder (mknod), a socket bound at the name.
void make_node(const std::string& name, mode_t type, unsigned major, unsigned minor);
void make_socket(const std::string& name);

// A pseudo-terminal's master, not made the caller's controlling terminal, its other end
// ready to open at ptsname(); -1 if the system gives none.
int open_pseudo_terminal();

// Reads a FIFO in a thread of its own from the moment it is made. The end comes only when
// finish() is called, so a writer that never comes cannot hold the test.
class FifoReader {
public:
    explicit FifoReader(const std::string& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    std::vector<std::uint8_t> finish();

private:
    int reading_ = -1, keeper_ = -1;
    std::vector<std::uint8_t> bytes_;
    std::thread thread_;
};
