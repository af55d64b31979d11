#pragma once
// Where each stretch of the save state lies and how big it is, and how the map is laid
// out in its stretch. Chosen once, when the command line is known; every reader of the
// file takes its positions from here.
#include <cstdint>

struct FileStretch {
    std::int32_t offset = 0;
    std::int32_t bytes = 0;
    bool operator==(const FileStretch&) const = default;
};

struct SaveStateLayout {
    FileStretch colour_memory{0x618, 512};
    FileStretch map{0x10C13, 65536}; // the bytes read into MapBuffer
    std::int16_t map_cols = 512;
    std::int16_t map_rows = 102;
    std::int16_t entry_bytes = 1; // the tile number is an entry's first byte
    FileStretch video_memory{0x20C13, 65536};
    std::int16_t cache_mode = 1; // the console's Mode 7 tile layout
    bool operator==(const SaveStateLayout&) const = default;
};

extern SaveStateLayout save_state_layout;

// The console's Mode 7 plane: 128 x 128 cells in the low bytes of the video memory's
// first 16,384 words, tiles and colours as always.
SaveStateLayout plane_layout();
// A map of cols x rows bytes, one a cell, row after row from the offset.
SaveStateLayout map_at_layout(std::int32_t offset, std::int16_t cols, std::int16_t rows);

// One past the last byte the layout names: a file this long holds every stretch.
std::int64_t layout_end(const SaveStateLayout& layout);
// The bytes the layout names that a file of this size does not hold, each counted once
// where stretches overlap; they are read as 0.
std::int64_t bytes_short(const SaveStateLayout& layout, std::int64_t file_bytes);
