/*
 * Helpers that make non-regular files for tests. node_type reads the type bits through lstat.
 * make_node and make_socket create device nodes and bound Unix sockets. open_pseudo_terminal opens
 * a pseudo-terminal master. FifoReader drains a FIFO on its own thread until finish() closes the
 * test's own writer and joins that thread.
 */
#include "tests/special_files.h"

#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

mode_t node_type(const std::string& path)
{
    struct stat info {};
    // lstat does not follow a link, so a symbolic link reports S_IFLNK; a name that cannot be
    // stat'ed gives 0.
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

void make_node(const std::string& name, mode_t type, unsigned major, unsigned minor)
{
    if (::mknod(name.c_str(), type | 0666, makedev(major, minor)) != 0) throw std::runtime_error("cannot make " + name);
}

void make_socket(const std::string& name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sun_path's size less one is copied, so the zeroed address keeps a terminating 0.
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closing the socket leaves the bound name in the folder, which is all the caller uses.
    if (fd >= 0) ::close(fd);
    if (!bound) throw std::runtime_error("cannot make " + name);
}

int open_pseudo_terminal()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // A failed posix_openpt returns its own negative value here. A master that cannot be granted
    // or unlocked is closed instead.
    if (master < 0 || (::grantpt(master) == 0 && ::unlockpt(master) == 0)) return master;
    ::close(master);
    return -1;
}

FifoReader::FifoReader(const std::string& path)
{
    // Opened without waiting, then a writer of the test's own, so reads wait rather than end.
    reading_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    keeper_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    // Clearing O_NONBLOCK on the read end makes the thread's reads block until data or end of file
    // arrive.
    if (reading_ < 0 || keeper_ < 0 || ::fcntl(reading_, F_SETFL, 0) != 0)
        throw std::runtime_error("cannot open " + path);
    thread_ = std::thread([this] {
        char buffer[65536];
        // A read returns 0 only once every writer, the keeper included, has closed; an error also
        // ends the loop.
        for (ssize_t n; (n = ::read(reading_, buffer, sizeof buffer)) > 0;)
            bytes_.insert(bytes_.end(), buffer, buffer + n);
    });
}

FifoReader::~FifoReader() { finish(); }

std::vector<std::uint8_t> FifoReader::finish()
{
    // Closing the keeper first lets the thread reach end of file once the program's writers are
    // gone. The join comes before bytes_ is returned, so the thread no longer appends to it, and
    // only then is reading_ closed.
    if (keeper_ >= 0) ::close(keeper_);
    keeper_ = -1;
    if (thread_.joinable()) thread_.join();
    if (reading_ >= 0) ::close(reading_);
    reading_ = -1;
    return bytes_;
}
