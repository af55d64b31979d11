/*
 * Takes the viewer's three zero-filled blocks, freeing any left by an earlier start-up first, and
 * on a failed allocation prints a notice, waits for a key and ends the run.
 */
#include "core/blocks.h"

#include <cstdlib>

#include "core/wait_key.h"
#include "platform/program_end.h"
#include "platform/text_output.h"

std::uint8_t* MapBuffer = nullptr;
std::uint8_t* TileImageCache = nullptr;
std::uint8_t* VramBuffer = nullptr;

namespace {
std::uint8_t* allocate_block(std::uint8_t*& block)
{
    std::free(block); // a second start-up in the same process starts from fresh blocks
    block = static_cast<std::uint8_t*>(std::calloc(block_bytes, 1));
    return block;
}
} // namespace

void allocate_blocks()
{
    // The && chain stops at the first null block; blocks already taken stay allocated.
    if (allocate_block(MapBuffer) && allocate_block(TileImageCache) && allocate_block(VramBuffer)) return;
    print_text("Out of memory", true);
    print_text("Hit any key to return to system", false);
    wait_key();
    leave_program(1);
}
