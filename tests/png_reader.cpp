#include "tests/png_reader.h"

#include <cstdio>
#include <png.h>

namespace {
bool read_into(png_structp png, png_infop info, std::FILE* file, StoredPng& picture)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    picture.width_px = static_cast<int>(png_get_image_width(png, info));
    picture.height_px = static_cast<int>(png_get_image_height(png, info));
    picture.colour_type = png_get_color_type(png, info);
    picture.bit_depth = png_get_bit_depth(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0)
        for (int i = 0; i < count; ++i) picture.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    picture.pixels.resize(row_bytes * picture.height_px);
    for (int y = 0; y < picture.height_px; ++y) png_read_row(png, picture.pixels.data() + row_bytes * y, nullptr);
    png_read_end(png, nullptr);
    return true;
}
} // namespace

StoredPng read_png(const std::filesystem::path& path)
{
    StoredPng picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info) picture.readable = read_into(png, info, file, picture);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return picture;
}
