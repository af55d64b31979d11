#include "parvane-export/export_state.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "core/blocks.h"
#include "core/start_up.h"
#include "import/colour_import.h"
#include "import/sources.h"
#include "platform/display.h"
#include "platform/file_io.h"

int examine_state(const std::string& path, StateFile& state)
{
    FileHandle file = -1;
    if (const int error = file_open(path, file); error != 0) return error;
    struct stat info {};
    const int error = ::fstat(file, &info) == 0 ? 0 : errno;
    file_close(file);
    state = {info.st_dev, info.st_ino, info.st_size};
    return error;
}

void load_state_for_export(const std::string& path)
{
    prepare_program();
    map_source.name = path;
    vram_source.name = path;
    set_graphics_mode();
    load_save_state();
}

std::int64_t missing_state_bytes(std::int64_t file_bytes)
{
    struct Stretch {
        std::int64_t offset, length;
    };
    const Stretch stretches[] = {
        {colour_memory_offset, colour_memory_bytes},
        {map_source.offset, block_bytes},
        {vram_source.offset, block_bytes},
    };
    std::int64_t missing = 0;
    for (const Stretch& s : stretches) missing += s.length - std::clamp<std::int64_t>(file_bytes - s.offset, 0, s.length);
    return missing;
}
