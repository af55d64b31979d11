/*
 * Assembles a fixed-size demo save-state image: a zeroed buffer receives the palette, the tile map
 * built from the tile set's ids, and the tile pixels in the trailing video block.
 */
#include "tools/demo_world.h"

#include <algorithm>
#include <cstddef>

#include "tools/demo_world_detail.h"

namespace {

constexpr std::size_t kFileSize = 199'699;
constexpr std::size_t kPaletteOffset = 1'560;
constexpr std::size_t kMapOffset = 68'627;
constexpr std::size_t kVideoOffset = 134'163;
constexpr std::size_t kVideoSize = 65'536;
constexpr std::size_t kBytesPerTile = 128;

static_assert(kVideoOffset + kVideoSize == kFileSize, "video memory is the last block of the file");
// Since kVideoSize is 65,536, this fixes kTileCount at 256 and makes the video block hold twice
// that many 128-byte tiles.
static_assert(kBytesPerTile * demo::kTileCount * 2 == kVideoSize);

} // namespace

std::vector<std::uint8_t> make_demo_save_state()
{
    std::vector<std::uint8_t> file(kFileSize, 0);

    const auto palette = demo::make_palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Each palette word is stored low byte first, so the 256 entries fill bytes 1,560 to
        // 2,071.
        file[kPaletteOffset + 2 * i] = static_cast<std::uint8_t>(palette[i] & 0xFF);
        file[kPaletteOffset + 2 * i + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
    }

    const demo::TileSet set = demo::make_tile_set();
    const std::vector<std::uint8_t> map = demo::make_map(set.ids);
    std::copy(map.begin(), map.end(), file.begin() + static_cast<std::ptrdiff_t>(kMapOffset));

    for (std::size_t t = 0; t < set.tiles.size(); ++t) {
        for (std::size_t p = 0; p < 64; ++p) {
            // Each pixel is the high byte of a 16-bit word; the low bytes stay 0.
            file[kVideoOffset + kBytesPerTile * t + 2 * p + 1] = set.tiles[t][p];
        }
    }
    return file;
}
