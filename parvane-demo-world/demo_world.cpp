/*
 * Writes the demo save-state into one zero-filled buffer of fixed size, with the palette, the tile
 * map and the tile graphics each at its own offset. The tile set is made first because the map
 * generator chooses tiles from its catalogue. make_map then grows the world step by step, each
 * step building on the layers the earlier ones wrote. Bytes that no block covers stay zero.
 */
#include "parvane-demo-world/demo_world.h"

#include <algorithm>
#include <cstddef>

#include "parvane-demo-world/demo_map.h"
#include "parvane-demo-world/demo_palette.h"
#include "parvane-demo-world/demo_rivers.h"
#include "parvane-demo-world/demo_tiles.h"
#include "parvane-demo-world/demo_towns.h"

namespace {

constexpr std::size_t file_size = 199'699;
constexpr std::size_t palette_offset = 1'560;
constexpr std::size_t map_offset = 68'627;
constexpr std::size_t video_offset = 134'163;
constexpr std::size_t video_size = 65'536;
constexpr std::size_t bytes_per_tile = 128;

static_assert(video_offset + video_size == file_size, "video memory is the last block of the file");
// The video block has room for two runs of 256 tiles at 128 bytes each, and only the first run is
// written.
static_assert(bytes_per_tile * demo::tile_count * 2 == video_size);

// The world grown in its order (terrain, rivers, towns, roads, forest) and its tiles chosen.
std::vector<std::uint8_t> make_map(const demo::Catalogue& ids)
{
    demo::World w;
    demo::shape_terrain(w);
    demo::add_rivers(w);
    demo::add_towns(w);
    demo::add_roads(w);
    demo::settle_forest(w);
    return demo::choose_tiles(w, ids);
}

} // namespace

std::vector<std::uint8_t> make_demo_save_state()
{
    std::vector<std::uint8_t> file(file_size, 0);

    const auto palette = demo::make_palette();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Each palette entry is stored low byte first.
        file[palette_offset + 2 * i] = static_cast<std::uint8_t>(palette[i] & 0xFF);
        file[palette_offset + 2 * i + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
    }

    const demo::TileSet set = demo::make_tile_set();
    const std::vector<std::uint8_t> map = make_map(set.ids);
    std::copy(map.begin(), map.end(), file.begin() + static_cast<std::ptrdiff_t>(map_offset));

    for (std::size_t t = 0; t < set.tiles.size(); ++t) {
        for (std::size_t p = 0; p < 64; ++p) {
            // Each pixel is the high byte of a 16-bit word; the low bytes stay 0.
            file[video_offset + bytes_per_tile * t + 2 * p + 1] = set.tiles[t][p];
        }
    }
    return file;
}
