/*
 * Wraps the POSIX calls that read the single save-state file. file_open remembers the descriptor
 * it opened in open_file, file_close forgets it when that descriptor is closed, and
 * close_open_file closes whatever is still remembered on the way out. Failures come back as errno
 * values, with EIO standing in for a zero errno.
 */
#include "platform/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
FileHandle open_file = -1;
} // namespace

int file_open(const std::string& name, FileHandle& file)
{
    // Non-blocking, so that a pipe of that name cannot hang the start-up.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno != 0 ? errno : EIO;
    struct stat info {};
    // A directory opens for reading here but is no file to read a save state from.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // If fstat fails, info stays zeroed, so S_ISDIR is false and errno is reported instead.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error != 0 ? error : EIO;
    }
    open_file = file = fd;
    return 0;
}

int file_close(FileHandle file)
{
    if (file == open_file) open_file = -1;
    return ::close(file) == 0 ? 0 : (errno != 0 ? errno : EIO);
}

void file_seek(FileHandle file, std::int32_t offset) { ::lseek(file, offset, SEEK_SET); }

void file_read(FileHandle file, std::uint8_t* into, std::size_t count)
{
    [[maybe_unused]] const ssize_t delivered = ::read(file, into, count);
}

std::size_t file_read_from_start(FileHandle file, std::uint8_t* into, std::size_t count, int& error)
{
    error = 0;
    std::size_t delivered = 0;
    while (delivered < count) {
        // pread reads at the count delivered so far without moving the file's position, so an
        // earlier file_seek stays in force; a read interrupted by a signal is retried.
        const ssize_t got = ::pread(file, into + delivered, count - delivered, static_cast<off_t>(delivered));
        if (got > 0) {
            delivered += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    return delivered;
}

std::int64_t file_regular_size(FileHandle file)
{
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

void close_open_file()
{
    if (open_file >= 0) file_close(open_file);
}
