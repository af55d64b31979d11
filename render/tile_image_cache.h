#pragma once
#include <cstdint>

// One screen-ready 8 x 8 tile as put_image reads it; 68 bytes, back to back in TileImageCache.
struct TileImage {
    std::uint8_t width_bits[2];  // 64, low byte first
    std::uint8_t height_rows[2]; // 8, low byte first
    std::uint8_t pixels[64];     // row-major colour indices
};
static_assert(sizeof(TileImage) == 68);

// TileImageCache as the 256 records it holds.
TileImage* tile_images();
// The image of tile t inside TileImageCache.
const TileImage& tile_image(int t);
// The record as put_image reads it: the header, then the pixels.
inline const std::uint8_t* image_bytes(const TileImage& image) { return reinterpret_cast<const std::uint8_t*>(&image); }

// How many times the images were made, so that images made from them know when to follow.
extern std::uint32_t tile_images_made;

// The images from VramBuffer, with the start's progress on the status row.
void build_tile_image_cache();
// The same images without a word on the screen, for a state read again over a picture.
void build_tile_images();
