#pragma once
#include <cstdint>

#include "core/blocks.h"
#include "platform/file_io.h"

// Fills the first bytes of a 64 KB block from the file at the offset, in two reads of at
// most 32 KB; bytes the file does not supply stay as they were.
void read_block(FileHandle file, std::int32_t offset, std::uint8_t* block, std::size_t bytes = block_bytes);
void load_video_memory();
void load_map();
