/*
 * Reads the save state's video memory and map blocks into their buffers. Each loader checks its
 * source, opens it, reads the layout's byte count at the source's offset through read_block, and
 * closes it. The video memory loader also reads the colour memory from the same open file before
 * closing it.
 */
#include "import/block_loading.h"

#include <algorithm>

#include "core/blocks.h"
#include "core/status_line.h"
#include "import/colour_import.h"
#include "import/save_state_layout.h"
#include "import/sources.h"

namespace {
constexpr std::size_t half_block = block_bytes / 2;
} // namespace

void read_block(FileHandle file, std::int32_t offset, std::uint8_t* block, std::size_t bytes)
{
    file_seek(file, offset);
    // At most half a block goes in the first read; 40000 bytes are read as 32768, then 7232.
    const std::size_t first = std::min(bytes, half_block);
    file_read(file, block, first);
    if (bytes > first) file_read(file, block + first, bytes - first);
}

void load_video_memory()
{
    status_line("Loading VRAM...");
    check_source(vram_source.name);
    const FileHandle file = file_open_or_fail(vram_source.name);
    read_block(file, vram_source.offset, VramBuffer, static_cast<std::size_t>(save_state_layout.video_memory.bytes));
    // The colour memory comes from the same file, but load_colour_memory seeks to the layout's
    // colour offset, not the VRAM source's offset.
    load_colour_memory(file);
    file_close(file);
}

void load_map()
{
    status_line("Loading tilemap...");
    check_source(map_source.name);
    const FileHandle file = file_open_or_fail(map_source.name);
    read_block(file, map_source.offset, MapBuffer, static_cast<std::size_t>(save_state_layout.map.bytes));
    file_close(file);
    status_line("Tilemap loaded");
}
