#include "import/save_state_layout.h"

#include <algorithm>
#include <array>

SaveStateLayout save_state_layout;

SaveStateLayout plane_layout()
{
    SaveStateLayout layout;
    // Cell (r, c) is the low byte of word 128 r + c: the video memory read as a map of
    // two-byte entries.
    layout.map = layout.video_memory;
    layout.map_cols = 128;
    layout.map_rows = 128;
    layout.entry_bytes = 2;
    return layout;
}

SaveStateLayout map_at_layout(std::int32_t offset, std::int16_t cols, std::int16_t rows)
{
    SaveStateLayout layout;
    layout.map = {offset, std::int32_t{cols} * rows};
    layout.map_cols = cols;
    layout.map_rows = rows;
    return layout;
}

std::int64_t layout_end(const SaveStateLayout& layout)
{
    std::int64_t end = 0;
    for (const FileStretch& s : {layout.colour_memory, layout.map, layout.video_memory})
        end = std::max(end, std::int64_t{s.offset} + s.bytes);
    return end;
}

std::int64_t bytes_short(const SaveStateLayout& layout, std::int64_t file_bytes)
{
    std::array<FileStretch, 3> stretches{layout.colour_memory, layout.map, layout.video_memory};
    std::sort(stretches.begin(), stretches.end(),
              [](const FileStretch& a, const FileStretch& b) { return a.offset < b.offset; });
    // Past the file's end, counted from the end of what the earlier stretches covered.
    std::int64_t missing = 0, covered = file_bytes;
    for (const FileStretch& s : stretches) {
        const std::int64_t begin = std::max<std::int64_t>(s.offset, covered), end = std::int64_t{s.offset} + s.bytes;
        if (end > begin) missing += end - begin;
        covered = std::max(covered, end);
    }
    return missing;
}
