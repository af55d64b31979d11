/*
 * Checks how the exporter reads a save state: how many state bytes a short file lacks, the
 * identity and errors examine_state reports, and that a short file loads with its missing bytes
 * zero.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/blocks.h"
#include "parvane-export/export_state.h"
#include "tests/save_state_fixture.h"

namespace {
TEST(ExportState, MissingBytesAreThoseOfTheThreeStretchesPastTheEnd)
{
    TemporaryDirectory directory;
    write_file("som.zs4", SaveState{}.bytes());
    reset_test_host();
    load_state_for_export("som.zs4");
    struct Case {
        std::int64_t file_bytes, missing;
    };
    // Three stretches count: 512 bytes of colour memory from 1560, a 65536-byte map ending at
    // 134163, and 65536 bytes of video memory ending at 199699. A file ending inside one of them
    // lacks the rest of it, so 1561 lacks 511 of the colours.
    const Case cases[] = {
        {0, 512 + 2 * 65536},
        {1560, 512 + 2 * 65536}, // ends where the colour memory starts
        {1561, 511 + 2 * 65536},
        {1560 + 512, 2 * 65536}, // the colour memory whole; the gap before the map is not counted
        {68627, 2 * 65536},
        {100000, 199699 - 100000}, // within the map block
        {134163, 65536},           // the map whole, the video memory not begun
        {199698, 1},
        {199699, 0},
        {300000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(missing_state_bytes(c.file_bytes), c.missing) << c.file_bytes;
    reset_test_host();
}

TEST(ExportState, ExamineNotesTheFileOrGivesTheReason)
{
    TemporaryDirectory directory;
    write_file("short.zs4", std::vector<std::uint8_t>(1234, 7));
    std::filesystem::create_directory("folder");
    StateFile state;
    EXPECT_EQ(examine_state("short.zs4", state), 0);
    EXPECT_EQ(state.size_bytes, 1234);
    std::filesystem::create_hard_link("short.zs4", "other-name.zs4");
    StateFile same;
    EXPECT_EQ(examine_state("other-name.zs4", same), 0);
    // A hard link reaches the same file, so device and inode match.
    EXPECT_EQ(same.inode, state.inode);
    EXPECT_EQ(same.device, state.device);
    EXPECT_EQ(examine_state("missing.zs4", state), ENOENT);
    EXPECT_EQ(examine_state("folder", state), EISDIR);
}

TEST(ExportState, ShortFileLoadsWithTheMissingBytesZero)
{
    TemporaryDirectory directory;
    SaveState state;
    state.fill_tile(0, 9).set_cell(0, 0, 3).set_cell(101, 511, 4);
    // length cuts off bytes(), so the map's cell at row 101 and all of video memory fall past the
    // end.
    state.length = 100000; // the map's first 31,373 bytes, no video memory
    write_file("som.zs4", state.bytes());
    reset_test_host();
    load_state_for_export("som.zs4");
    EXPECT_EQ(MapBuffer[0], 3);
    EXPECT_EQ(MapBuffer[512 * 101 + 511], 0) << "past the end of the file";
    EXPECT_EQ(VramBuffer[1], 0) << "past the end of the file";
    reset_test_host();
}
} // namespace
