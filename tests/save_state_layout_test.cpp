#include <gtest/gtest.h>

#include "import/save_state_layout.h"

// The offsets here are written out again on purpose, as the format gives them, so that
// a slip in the layout's own numbers shows as a failure instead of agreeing with itself.
namespace {
TEST(SaveStateLayout, TheDefaultIsTheFormatsOwn)
{
    const SaveStateLayout layout;
    EXPECT_EQ(layout.colour_memory, (FileStretch{1560, 512}));
    EXPECT_EQ(layout.map, (FileStretch{68627, 65536}));
    EXPECT_EQ(layout.video_memory, (FileStretch{134163, 65536}));
    EXPECT_EQ(layout.map_cols, 512);
    EXPECT_EQ(layout.map_rows, 102);
    EXPECT_EQ(layout.entry_bytes, 1);
    EXPECT_EQ(layout.cache_mode, 1);
    EXPECT_EQ(layout_end(layout), 199699);
}

TEST(SaveStateLayout, ThePlaneIsTheVideoMemoryReadInTwoByteEntries)
{
    const SaveStateLayout layout = plane_layout();
    EXPECT_EQ(layout.map.offset, 134163);
    EXPECT_EQ(layout.map_cols, 128);
    EXPECT_EQ(layout.map_rows, 128);
    EXPECT_EQ(layout.entry_bytes, 2);
    EXPECT_EQ(layout.video_memory, (FileStretch{134163, 65536}));
    EXPECT_EQ(layout.colour_memory, (FileStretch{1560, 512}));
    EXPECT_EQ(layout_end(layout), 199699);
}

TEST(SaveStateLayout, AMapElsewhereIsItsCellsFromItsOffset)
{
    const SaveStateLayout layout = map_at_layout(0x300000, 300, 200);
    EXPECT_EQ(layout.map, (FileStretch{0x300000, 60000}));
    EXPECT_EQ(layout.map_cols, 300);
    EXPECT_EQ(layout.map_rows, 200);
    EXPECT_EQ(layout.entry_bytes, 1);
    EXPECT_EQ(layout.video_memory, (FileStretch{134163, 65536}));
    EXPECT_EQ(layout_end(layout), 0x300000 + 60000);
    EXPECT_EQ(layout_end(map_at_layout(16, 64, 64)), 199699) << "a map early in the file ends before the video memory";
}

TEST(SaveStateLayout, BytesShortCountEachNamedByteOnce)
{
    struct Case {
        const char* what;
        SaveStateLayout layout;
        std::int64_t file_bytes, missing;
    };
    const Case cases[] = {
        {"default, empty", {}, 0, 512 + 2 * 65536},
        {"default, within the colour memory", {}, 1561, 511 + 2 * 65536},
        {"default, in the gap before the map", {}, 5000, 2 * 65536},
        {"default, within the map", {}, 100000, 199699 - 100000},
        {"default, one byte short", {}, 199698, 1},
        {"default, whole", {}, 199699, 0},
        {"default, longer", {}, 300000, 0},
        // The plane lies inside the video memory: its bytes are not counted twice.
        {"plane, empty", plane_layout(), 0, 512 + 65536},
        {"plane, within the plane", plane_layout(), 134163 + 1000, 65536 - 1000},
        {"plane, whole", plane_layout(), 199699, 0},
        // A map inside the colour memory and the gap: only its bytes past both.
        {"map over the colour memory", map_at_layout(2000, 10, 10), 0, 512 + 28 + 65536},
        {"map far on", map_at_layout(1 << 20, 64, 64), 199699, 4096},
        {"map far on, half there", map_at_layout(1 << 20, 64, 64), (1 << 20) + 2048, 2048},
    };
    for (const Case& c : cases) EXPECT_EQ(bytes_short(c.layout, c.file_bytes), c.missing) << c.what;
}
} // namespace
