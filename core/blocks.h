#pragma once
// The three 64 KB blocks the viewer works from, taken at start and kept to the end.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t block_bytes = 65536;

extern std::uint8_t* MapBuffer;      // the map's entries, row after row
extern std::uint8_t* TileImageCache; // 256 screen-ready tile images
extern std::uint8_t* VramBuffer;     // the console's video memory

// Allocates the blocks zero-filled, in the order above; without memory the run ends.
void allocate_blocks();
