#pragma once
// Indexed-colour PNG files through libpng: 8 bits a pixel, a palette of 256 colours.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct RgbColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const RgbColour&) const = default;
};
using PngPalette = std::array<RgbColour, 256>;

// A picture of colour indices, row after row.
struct IndexedPicture {
    int width_px = 0;
    int height_px = 0;
    std::vector<std::uint8_t> pixels;
};

// Writes the picture into the open file with every pixel as a scale x scale square, and
// flushes the file. With transparent_zero, colour index 0 alone is transparent (a tRNS
// chunk of one entry), so no other colour, not even another black, is hidden with it.
// Returns an empty text, or why the file could not be written.
std::string write_indexed_png(std::FILE* file, const IndexedPicture& picture, const PngPalette& palette, int scale,
                              bool transparent_zero = false);
