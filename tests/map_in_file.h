#pragma once
// A map at any place of a save-state file, and the pictures its bytes must give, worked
// out from the file alone.
#include <cstddef>
#include <cstdint>
#include <vector>

// The format's offsets written out again, apart from the layout's own, so that the two
// check each other.
inline constexpr std::size_t video_memory_at = 134163;

// Where a map lies in the file, stated as the file's reader would state it.
struct MapInFile {
    std::size_t offset;
    int entry_bytes, cols, rows;
    std::size_t cell(int row, int col) const
    {
        return offset + static_cast<std::size_t>(entry_bytes) * (static_cast<std::size_t>(row) * cols + col);
    }
};

// The console's plane: cell (r, c) the low byte of video memory word 128 r + c.
inline constexpr MapInFile plane_in_file{video_memory_at, 2, 128, 128};

// The patterned tiles, with the map's cells written at their places in the file; salt
// makes another state of the same shape.
std::vector<std::uint8_t> state_with_map(const MapInFile& map, int salt = 0);
std::uint8_t tile_of(const std::vector<std::uint8_t>& file, const MapInFile& map, int row, int col);

// The 320 x 192 view at a position: the tile's pixel is the odd byte of its word in the
// video memory, cells off the map 0.
std::vector<std::uint8_t> view_from_file(const std::vector<std::uint8_t>& file, const MapInFile& map, int top,
                                         int left);
