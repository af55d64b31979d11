#include "parvane-export/export_state.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/blocks.h"
#include "core/start_up.h"
#include "import/save_state_layout.h"
#include "import/sources.h"
#include "output_rule/write_whole.h"
#include "platform/display.h"
#include "platform/file_io.h"

namespace {
// Reads the stream to its end or the limit, then gives it a name the loaders can open
// and seek in as often as they like; returns 0 or the error code.
int copy_stream(int fd, StateFile& state, std::int64_t limit)
{
    std::vector<char> bytes(static_cast<std::size_t>(limit));
    std::int64_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<std::size_t>(limit - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        filled += got;
    }
    const int copy = ::memfd_create("parvane-export-state", MFD_CLOEXEC);
    if (copy < 0) return errno;
    if (const int error = write_whole(copy, bytes.data(), static_cast<std::size_t>(filled)); error != 0) {
        ::close(copy);
        return error;
    }
    // Kept open for the run: the name lives as long as the descriptor.
    state.copy_name = "/proc/self/fd/" + std::to_string(copy);
    state.size_bytes = filled;
    return 0;
}
} // namespace

int examine_state(const std::string& path, StateFile& state, const SaveStateLayout& layout)
{
    FileHandle file = -1;
    if (const int error = file_open(path, file); error != 0) return error;
    struct stat info {};
    int error = ::fstat(file, &info) == 0 ? 0 : errno;
    state = {info.st_dev, info.st_ino, info.st_size, ""};
    // Opened without waiting, as the loaders do; a pipe is then read waiting for its writer.
    if (error == 0 && !S_ISREG(info.st_mode)) {
        const int flags = ::fcntl(file, F_GETFL);
        error = flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0
                    ? errno
                    : copy_stream(file, state, std::max(max_streamed_state_bytes, layout_end(layout)));
    }
    file_close(file);
    return error;
}

void load_state_for_export(const std::string& path, const SaveStateLayout& layout)
{
    prepare_program(path, layout);
    set_graphics_mode();
    load_save_state();
}

void load_state_for_export(const std::string& path, const StateFile& state, const SaveStateLayout& layout)
{
    load_state_for_export(state.copy_name.empty() ? path : state.copy_name, layout);
    map_source.name = path;
    vram_source.name = path;
}

std::int64_t missing_state_bytes(std::int64_t file_bytes) { return bytes_short(save_state_layout, file_bytes); }
