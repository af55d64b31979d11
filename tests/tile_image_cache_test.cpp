/*
 * Checks that start-up builds TileImageCache as 256 records of 68 bytes, one per tile. Each record
 * is a four-byte header, then 64 pixels taken from the odd bytes of that tile's 128 bytes in the
 * first half of vram. After flipping every even byte and every byte of the upper half and starting
 * again, the cache must stay byte for byte the same.
 */
#include <gtest/gtest.h>

#include "core/blocks.h"
#include "render/tile_image_cache.h"
#include "tests/save_state_fixture.h"

namespace {
class TileImageCacheTest : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }
    TemporaryDirectory directory;
};

TEST_F(TileImageCacheTest, TilesComeFromTheOddBytesOfTheFirstHalf)
{
    SaveState state;
    state.vram.resize(65536);
    // Adding k / 256 shifts the pattern from one 256-byte block to the next, so the tiles differ.
    for (std::size_t k = 0; k < state.vram.size(); ++k) state.vram[k] = static_cast<std::uint8_t>(k * 13 + k / 256);
    write_file("som.zs4", state.bytes());
    run_start_up();
    std::vector<std::uint8_t> images(TileImageCache, TileImageCache + 256 * 68);

    for (int t = 0; t < 256; ++t) {
        const std::uint8_t* image = TileImageCache + 68 * t; // the record's fixed layout, byte by byte
        ASSERT_EQ(image_bytes(tile_image(t)), image);
        ASSERT_EQ(image[0], 64);
        ASSERT_EQ(image[1], 0);
        ASSERT_EQ(image[2], 8);
        ASSERT_EQ(image[3], 0);
        for (int p = 0; p < 64; ++p) ASSERT_EQ(image[4 + p], state.vram[128 * t + 2 * p + 1]) << t << " " << p;
    }
    EXPECT_EQ(TileImageCache[4], state.vram[1]);
    // 17407 is 68 × 256 − 1, the last record's last byte: tile 255's entry 63 is vram byte 128 ×
    // 255 + 126 + 1 = 32767.
    EXPECT_EQ(TileImageCache[17407], state.vram[32767]);
    EXPECT_EQ(TileImageCache[17408], 0) << "nothing past the 256 images";

    // Even bytes and the upper half do not matter.
    for (std::size_t k = 0; k < state.vram.size(); ++k)
        if (k % 2 == 0 || k >= 32768) state.vram[k] = static_cast<std::uint8_t>(~state.vram[k]);
    write_file("som.zs4", state.bytes());
    run_start_up();
    EXPECT_TRUE(std::equal(images.begin(), images.end(), TileImageCache));
}
} // namespace
