// The window's icon built into the viewer: icon_pixels PNG OUTPUT writes OUTPUT, a C++
// source defining window_icon (platform/window_icon.h) with the PNG's pixels as RGBA.
// Run at build time on the icon drawn at the window's size.
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels PNG OUTPUT\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "icon_pixels: %s: %s\n", argv[1], image.message);
        return 1;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "icon_pixels: %s: %s\n", argv[1], image.message);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out, "// Made at build time by packaging/icon_pixels.cpp from the icon at %u x %u.\n", image.width,
                 image.height);
    std::fprintf(out, "#include \"platform/window_icon.h\"\n\nnamespace {\nconstexpr std::uint8_t pixels[] = {");
    for (std::size_t i = 0; i < rgba.size(); ++i) std::fprintf(out, "%s%u,", i % 16 ? "" : "\n", rgba[i]);
    std::fprintf(out, "\n};\n} // namespace\n\nconst WindowIcon window_icon{%u, %u, pixels};\n", image.width,
                 image.height);
    if (std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
