#include "import/state_read.h"

#include <cerrno>
#include <cstring>

#include "core/blocks.h"
#include "import/colour_import.h"
#include "import/sources.h"
#include "platform/file_io.h"

std::size_t whole_state_bytes() { return static_cast<std::size_t>(vram_source.offset) + block_bytes; }

StateRead state_read_of_open_error(int error)
{
    // A link that loops or a name too long to look up is there but cannot be read.
    return error == ENOENT || error == ENOTDIR ? StateRead::missing : StateRead::unreadable;
}

StateRead read_whole_state(std::vector<std::uint8_t>& bytes)
{
    bytes.assign(whole_state_bytes(), 0);
    FileHandle file = -1;
    if (const int error = file_open(vram_source.name, file); error != 0)
        return state_read_of_open_error(error);
    int error = 0;
    const std::size_t delivered = file_read_from_start(file, bytes.data(), bytes.size(), error);
    file_close(file);
    if (error != 0) return StateRead::unreadable;
    return delivered == bytes.size() ? StateRead::taken : StateRead::too_short;
}

void take_whole_state(const std::vector<std::uint8_t>& bytes)
{
    std::memcpy(MapBuffer, bytes.data() + map_source.offset, block_bytes);
    std::memcpy(VramBuffer, bytes.data() + vram_source.offset, block_bytes);
    convert_colour_memory(bytes.data() + colour_memory_offset);
}
