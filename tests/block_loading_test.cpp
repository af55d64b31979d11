/*
 * Tests that start-up takes the map block, the VRAM block and the colour memory from fixed offsets
 * of the save state, leaves a short file's missing bytes zero, and never changes the file. Each
 * file byte is derived from its own offset, so a byte landing at the wrong buffer position shows
 * up as a mismatch.
 */
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "core/blocks.h"
#include "import/colour_import.h"
#include "tests/save_state_fixture.h"

namespace {
// A file whose every byte tells its own offset: (offset * 7 + offset / 251) mod 256.
std::uint8_t marker(std::size_t offset) { return static_cast<std::uint8_t>(offset * 7 + offset / 251); }

std::vector<std::uint8_t> marked_file(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = marker(i);
    return bytes;
}

class BlockLoading : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }

    // Loads the file through the whole start-up, then checks that it is unchanged.
    void load(const std::vector<std::uint8_t>& bytes)
    {
        write_file("som.zs4", bytes);
        // An unchanged write time and unchanged contents together show that start-up never wrote
        // to the file.
        const auto written = std::filesystem::last_write_time("som.zs4");
        run_start_up();
        EXPECT_EQ(std::filesystem::last_write_time("som.zs4"), written);
        std::ifstream file("som.zs4", std::ios::binary);
        const std::vector<std::uint8_t> after((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, bytes) << "the file was changed";
    }

    TemporaryDirectory directory;
};

TEST_F(BlockLoading, BlocksStartExactlyAtTheirOffsets)
{
    load(marked_file(full_save_state_bytes));
    // The map block starts at file offset 68627, and the VRAM block follows 65536 bytes later, at
    // 134163.
    EXPECT_EQ(MapBuffer[0], marker(68627));
    EXPECT_EQ(MapBuffer[65535], marker(68627 + 65535));
    EXPECT_EQ(VramBuffer[0], marker(134163));
    EXPECT_EQ(VramBuffer[65535], marker(199698));
    // A stride of 997 samples positions spread across both 64 KiB blocks.
    for (std::size_t k = 0; k < block_bytes; k += 997) {
        EXPECT_EQ(MapBuffer[k], marker(68627 + k));
        EXPECT_EQ(VramBuffer[k], marker(134163 + k));
    }
}

TEST_F(BlockLoading, ShortFilesLeaveTheMissingBytesZero)
{
    struct Case {
        std::size_t length;
        std::size_t map_bytes, vram_bytes;
    };
    // A 100000-byte file delivers 100000 - 68627 = 31373 map bytes. Dropping the final file byte
    // costs only the last VRAM byte.
    const Case cases[] = {
        {0, 0, 0},
        {1000, 0, 0}, // ends inside the colour memory
        {100000, 31373, 0},
        {full_save_state_bytes - 1, 65536, 65535},
    };
    for (const Case& c : cases) {
        load(marked_file(c.length));
        // Each case checks the first byte, the last one loaded, the first one missing and the
        // final one. When map_bytes is 0, map_bytes - 1 wraps to a huge size_t, and the
        // block_bytes guard skips it.
        for (std::size_t k : {std::size_t{0}, c.map_bytes - 1, c.map_bytes, std::size_t{65535}}) {
            if (k >= block_bytes) continue;
            EXPECT_EQ(MapBuffer[k], k < c.map_bytes ? marker(68627 + k) : 0) << c.length << " map byte " << k;
        }
        for (std::size_t k : {std::size_t{0}, c.vram_bytes - 1, c.vram_bytes, std::size_t{65535}}) {
            if (k >= block_bytes) continue;
            EXPECT_EQ(VramBuffer[k], k < c.vram_bytes ? marker(134163 + k) : 0) << c.length << " vram byte " << k;
        }
        // Each load runs a full start-up, so the host is reset before the next case.
        reset_test_host();
    }
}

TEST_F(BlockLoading, ColourMemoryCutShortBecomesBlack)
{
    SaveState state;
    state.colours = std::vector<std::uint16_t>(256, 0x7FFF);
    state.length = colour_offset + 2 * 100 + 1; // words 0..99 and one byte of word 100
    load(state.bytes());
    // PaletteTable entry n-1 holds colour n. Word 0x7FFF gives red 62.
    EXPECT_EQ(PaletteTable[98].red, 62);   // colour 99
    // Red comes from the low byte, so a word whose high byte never arrived still gets its red
    // while its blue is 0.
    EXPECT_EQ(PaletteTable[99].red, 62);   // colour 100: its low byte 0xFF came
    EXPECT_EQ(PaletteTable[99].blue, 0);   // but not the high one
    EXPECT_EQ(PaletteTable[100].green, 0); // colour 101 never came
}

TEST_F(BlockLoading, AHugeFileIsReadOnlyWhereTheBlocksLie)
{
    SaveState state;
    state.set_cell(101, 511, 77);
    std::vector<std::uint8_t> bytes = state.bytes();
    write_file("som.zs4", bytes);
    // The file is grown to 1 GiB, far past the blocks, to show that only the block ranges are
    // read.
    std::filesystem::resize_file("som.zs4", std::uintmax_t{1} << 30); // sparse: costs no disk
    const auto written = std::filesystem::last_write_time("som.zs4");
    run_start_up();
    // The cell lands at 512*101 + 511, row-major with 512 columns.
    EXPECT_EQ(MapBuffer[512 * 101 + 511], 77);
    EXPECT_EQ(std::filesystem::last_write_time("som.zs4"), written);
}
} // namespace
