/*
 * Reads PNG files with libpng for the tests, in one of two ways. The first keeps the picture as
 * stored: colour type, bit depth, palette, transparency entries and raw rows. The second converts
 * it to 8-bit RGBA. Each public reader opens the file, creates the read and info structs and hands
 * them to a helper. A libpng error jumps back to the helper's setjmp and leaves readable false, as
 * does a file that cannot be opened.
 */
#include "tests/png_reader.h"

#include <cstdio>
#include <png.h>

namespace {
bool read_into(png_structp png, png_infop info, std::FILE* file, StoredPng& picture)
{
    // libpng reports errors by jumping here, so the function returns false with picture partly
    // filled.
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
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    // A palette picture's tRNS chunk gives alpha for palette entries in order, and may cover fewer
    // entries than the palette.
    if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0 && alpha)
        picture.palette_alpha.assign(alpha, alpha + alpha_count);
    // Rows stay packed as stored, so a 4-bit palette picture 5 pixels wide takes 3 bytes a row.
    const std::size_t row_bytes = png_get_rowbytes(png, info);
    picture.pixels.resize(row_bytes * picture.height_px);
    for (int y = 0; y < picture.height_px; ++y) png_read_row(png, picture.pixels.data() + row_bytes * y, nullptr);
    png_read_end(png, nullptr);
    return true;
}
bool read_rgba_into(png_structp png, png_infop info, std::FILE* file, RgbaPng& picture)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    // These transforms turn palette, grey and low-depth pictures into 8-bit RGB with an opaque
    // alpha byte after each pixel. png_read_update_info applies them, so each row is width times 4
    // bytes.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    picture.width_px = static_cast<int>(png_get_image_width(png, info));
    picture.height_px = static_cast<int>(png_get_image_height(png, info));
    picture.pixels.resize(static_cast<std::size_t>(picture.width_px) * picture.height_px * 4);
    for (int y = 0; y < picture.height_px; ++y)
        png_read_row(png, picture.pixels.data() + static_cast<std::size_t>(picture.width_px) * 4 * y, nullptr);
    png_read_end(png, nullptr);
    return true;
}
} // namespace

RgbaPng read_png_rgba(const std::filesystem::path& path)
{
    RgbaPng picture;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return picture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info) picture.readable = read_rgba_into(png, info, file, picture);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return picture;
}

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
