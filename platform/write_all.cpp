#include "platform/write_all.h"

#include <cerrno>
#include <unistd.h>

void write_all(int fd, const char* text, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, text, size);
        if (written < 0 && errno == EINTR) continue; // a stop or a continue, not a failure
        if (written <= 0) return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}
