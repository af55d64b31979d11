#include "import/state_read.h"

#include <cerrno>
#include <cstring>

#include "core/blocks.h"
#include "import/colour_import.h"
#include "import/save_state_layout.h"
#include "import/sources.h"
#include "platform/file_io.h"

std::size_t whole_state_bytes() { return static_cast<std::size_t>(layout_end(save_state_layout)); }

StateRead state_read_of_open_error(int error)
{
    // A folder at the name means the save state is gone, as nothing there would; a link
    // that loops or a name too long to look up is there but cannot be read.
    return error == ENOENT || error == ENOTDIR || error == EISDIR ? StateRead::missing : StateRead::unreadable;
}

StateRead read_whole_state(std::vector<std::uint8_t>& bytes)
{
    bytes.assign(whole_state_bytes(), 0);
    FileHandle file = -1;
    if (const int error = file_open(vram_source.name, file); error != 0) return state_read_of_open_error(error);
    int error = 0;
    const std::size_t delivered = file_read_from_start(file, bytes.data(), bytes.size(), error);
    file_close(file);
    if (error != 0) return StateRead::unreadable;
    return delivered == bytes.size() ? StateRead::taken : StateRead::too_short;
}

void take_whole_state(const std::vector<std::uint8_t>& bytes)
{
    // Only the stretches the layout names, which a state taken holds whole; a map smaller
    // than the block leaves the rest of MapBuffer as it was, 0.
    const SaveStateLayout& layout = save_state_layout;
    std::memcpy(MapBuffer, bytes.data() + map_source.offset, static_cast<std::size_t>(layout.map.bytes));
    std::memcpy(VramBuffer, bytes.data() + vram_source.offset, static_cast<std::size_t>(layout.video_memory.bytes));
    convert_colour_memory(bytes.data() + layout.colour_memory.offset);
}
