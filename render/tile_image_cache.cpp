/*
 * Turns VramBuffer into 256 tile records ready for put_image in TileImageCache. Every rebuild is
 * counted in tile_images_made, so pictures drawn from the images can tell they are out of date.
 * Only cache mode 1 fills the records; any other mode just advances the count.
 */
#include "render/tile_image_cache.h"

#include "core/blocks.h"
#include "core/scroll_model.h"
#include "core/status_line.h"

namespace {
constexpr int mode7_layout = 1;
} // namespace

TileImage* tile_images() { return reinterpret_cast<TileImage*>(TileImageCache); }

const TileImage& tile_image(int t) { return tile_images()[t]; }

std::uint32_t tile_images_made = 0;

void build_tile_images()
{
    ++tile_images_made;
    if (view_geometry.cache_mode == mode7_layout) {
        // In Mode 7 each pixel is the high byte of a 16-bit word, 64 words per tile.
        for (std::int32_t t = 0; t < 256; ++t) {
            TileImage& image = tile_images()[t];
            image.width_bits[0] = 64;
            image.width_bits[1] = 0;
            image.height_rows[0] = 8;
            image.height_rows[1] = 0;
            // Tile t's words start at byte 128*t, and the +1 takes each word's high byte.
            for (std::int32_t p = 0; p < 64; ++p) image.pixels[p] = VramBuffer[128 * t + 2 * p + 1];
        }
    }
}

void build_tile_image_cache()
{
    status_line("Caching VRAM...");
    build_tile_images();
    status_line("VRAM cached");
}
