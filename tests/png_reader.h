#pragma once
// PNG files read back with libpng, exactly as stored: no palette expansion.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "parvane-export/png_writer.h"

struct StoredPng {
    bool readable = false;
    int width_px = 0, height_px = 0;
    int colour_type = -1, bit_depth = 0;
    std::vector<RgbColour> palette;
    std::vector<std::uint8_t> palette_alpha; // the tRNS chunk's alpha of each palette entry, if any
    std::vector<std::uint8_t> pixels;        // row-major, one byte a pixel for 8-bit pictures

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width_px + x]; }
};

StoredPng read_png(const std::filesystem::path& path);

// Any PNG as 8-bit red, green, blue and alpha, four bytes a pixel: how a reader that
// draws it sees it.
struct RgbaPng {
    bool readable = false;
    int width_px = 0, height_px = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* at(int x, int y) const
    {
        return pixels.data() + (static_cast<std::size_t>(y) * width_px + x) * 4;
    }
};

RgbaPng read_png_rgba(const std::filesystem::path& path);
