/*
 * Builds test save-state files with a map's cells written at chosen places, then works out from
 * the file's bytes alone the tile at a cell and the 320 x 192 picture that tile lookup gives.
 * state_with_map starts from the patterned state and sets every cell, and view_from_file reads
 * each cell through tile_of and takes its pixels from video memory.
 */
#include "tests/map_in_file.h"

#include <algorithm>

#include "tests/view_picture.h"

namespace {
std::uint8_t cell_pattern(int row, int col, int salt)
{
    // The sum wraps to a byte; row 1, column 2, salt 0 gives 7 + 26 + 0 = 33, and any other salt
    // moves every cell.
    return static_cast<std::uint8_t>(row * 7 + col * 13 + row / 16 + salt);
}
} // namespace

std::vector<std::uint8_t> state_with_map(const MapInFile& map, int salt)
{
    std::vector<std::uint8_t> file = patterned_save_state().bytes();
    // The file only grows, just far enough to hold the last cell: for offset 200000 and 300 x 200
    // one-byte cells, that cell is at 259999, so the file becomes at least 260000 bytes.
    file.resize(std::max(file.size(), map.cell(map.rows - 1, map.cols - 1) + 1));
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.cols; ++c) file[map.cell(r, c)] = cell_pattern(r, c, salt);
    return file;
}

std::uint8_t tile_of(const std::vector<std::uint8_t>& file, const MapInFile& map, int row, int col)
{
    return file[map.cell(row, col)];
}

std::vector<std::uint8_t> view_from_file(const std::vector<std::uint8_t>& file, const MapInFile& map, int top, int left)
{
    std::vector<std::uint8_t> view(320 * 192, 0);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) {
            const int row = top + y / 8, col = left + x / 8;
            // Off-map cells keep 0, as for a map smaller than the view, whose top and left are
            // negative.
            if (row < 0 || row >= map.rows || col < 0 || col >= map.cols) continue;
            const int t = tile_of(file, map, row, col);
            // Each tile takes 128 bytes, 64 two-byte pixel words: for tile 3, pixel x % 8 = 1, y %
            // 8 = 2, the byte is 134163 + 384 + 2 * 17 + 1.
            view[320 * y + x] = file[video_memory_at + 128 * t + 2 * (8 * (y % 8) + x % 8) + 1];
        }
    return view;
}
