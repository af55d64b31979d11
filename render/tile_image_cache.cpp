#include "render/tile_image_cache.h"

#include "core/blocks.h"
#include "core/status_line.h"
#include "core/scroll_model.h"

namespace {
constexpr int mode7_layout = 1;
} // namespace

const std::uint8_t* tile_image(int t) { return TileImageCache + tile_image_bytes * t; }

void build_tile_images()
{
    if (view_geometry.cache_mode == mode7_layout) {
        // In Mode 7 each pixel is the high byte of a 16-bit word, 64 words per tile.
        for (std::int32_t t = 0; t < 256; ++t) {
            std::uint8_t* image = TileImageCache + tile_image_bytes * t;
            image[0] = 64;
            image[1] = 0;
            image[2] = 8;
            image[3] = 0;
            for (std::int32_t p = 0; p < 64; ++p) image[4 + p] = VramBuffer[128 * t + 2 * p + 1];
        }
    }
}

void build_tile_image_cache()
{
    status_line("Caching VRAM...");
    build_tile_images();
    status_line("VRAM cached");
}
