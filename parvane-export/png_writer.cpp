#include "parvane-export/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {
// libpng reports a failure by a long jump; the message is kept for the caller.
struct WriteFailure {
    char message[256] = "";
};

void record_error_and_jump_out(png_structp png, png_const_charp message)
{
    auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// Rows are written one by one, each scaled up on the way, so a scaled picture never exists whole.
bool write_rows(png_structp png, png_infop info, const IndexedPicture& picture, const PngPalette& palette, int scale,
                bool transparent_zero, std::vector<png_byte>& row)
{
    if (setjmp(png_jmpbuf(png))) return false;
    const auto width = static_cast<png_uint_32>(picture.width_px * scale);
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(picture.height_px * scale), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
    png_set_PLTE(png, info, colours, 256);
    if (transparent_zero) {
        png_byte alpha[1] = {0};
        png_set_tRNS(png, info, alpha, 1, nullptr);
    }
    png_write_info(png, info);
    for (int y = 0; y < picture.height_px; ++y) {
        const std::uint8_t* source = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width_px;
        if (scale == 1) {
            std::memcpy(row.data(), source, row.size());
        } else {
            png_byte* out = row.data();
            for (int x = 0; x < picture.width_px; ++x, out += scale) std::memset(out, source[x], scale);
        }
        for (int copy = 0; copy < scale; ++copy) png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}
} // namespace

std::string write_indexed_png(std::FILE* file, const IndexedPicture& picture, const PngPalette& palette, int scale,
                              bool transparent_zero)
{
    WriteFailure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, record_error_and_jump_out, ignore_warning);
    if (!png) return std::strerror(ENOMEM);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width_px) * scale);
    bool written = false;
    if (info) {
        errno = 0;
        png_init_io(png, file);
        written = write_rows(png, info, picture, palette, scale, transparent_zero, row);
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // Flushed here, so that a failure shows for this picture and not when a later one is written.
    if (written && std::fflush(file) == 0) return {};
    if (written) return std::strerror(errno != 0 ? errno : EIO);
    // A failed write leaves the system's reason in errno; libpng only says "Write Error".
    if (errno != 0 && std::ferror(file)) return std::strerror(errno);
    return failure.message[0] != '\0' ? failure.message : std::strerror(ENOMEM);
}
