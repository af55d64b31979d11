/*
 * Writes a byte buffer to a descriptor in full, and wraps a descriptor in a stdio stream whose
 * writes go through that same loop. open_write_stream allocates a StreamTarget and hands it to
 * glibc's fopencookie. The stream passes it back as the cookie to stream_write on each flush and
 * to stream_close on fclose, which frees it.
 */
#include "output_rule/write_whole.h"

#include <cerrno>
#include <unistd.h>

namespace {
struct StreamTarget {
    int fd;
    bool keep_open;
};

ssize_t stream_write(void* cookie, const char* bytes, std::size_t count)
{
    const int error = write_whole(static_cast<StreamTarget*>(cookie)->fd, bytes, count);
    // write_whole has sent all count bytes by now, so the full count is reported.
    if (error == 0) return static_cast<ssize_t>(count);
    errno = error; // kept for the caller's message: the stream itself only records that it failed
    return -1;
}

int stream_close(void* cookie)
{
    auto* target = static_cast<StreamTarget*>(cookie);
    const int result = target->keep_open ? 0 : ::close(target->fd);
    delete target;
    return result;
}
} // namespace

int write_whole(int fd, const void* bytes, std::size_t count)
{
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(fd, next, count);
        // An interrupted write sent nothing, so the same bytes are offered again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // A write that returns 0 for a nonzero count would loop forever, so it ends as EIO.
        if (written == 0) return EIO;
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return 0;
}

std::FILE* open_write_stream(int fd, bool keep_open)
{
    auto* target = new StreamTarget{fd, keep_open};
    std::FILE* stream = ::fopencookie(target, "w", cookie_io_functions_t{nullptr, stream_write, nullptr, stream_close});
    // The stream was not made, so it never took the target and it is freed here.
    if (!stream) delete target;
    return stream;
}
