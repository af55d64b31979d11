/*
 * Chooses a palette format from a path's extension and builds the whole .gpl, .pal or .act file
 * from the 256 colours. For png and unknown formats, palette_file_bytes returns an empty string.
 */
#include "parvane-export/palette_files.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

PaletteFormat palette_format_of(const std::string& path)
{
    // extension() takes the last dot onward, so "Colours.GPL" gives ".GPL", which becomes ".gpl"
    // here.
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension.empty() || extension == ".png") return PaletteFormat::png;
    if (extension == ".gpl") return PaletteFormat::gpl;
    if (extension == ".pal") return PaletteFormat::pal;
    if (extension == ".act") return PaletteFormat::act;
    return PaletteFormat::unknown;
}

namespace {
std::string colour_line(const RgbColour& c, const char* format)
{
    char line[32];
    // snprintf cuts a longer line to fit the 32-byte buffer rather than running past it.
    std::snprintf(line, sizeof line, format, c.red, c.green, c.blue);
    return line;
}
} // namespace

std::string palette_file_bytes(PaletteFormat format, const PngPalette& palette)
{
    std::string bytes;
    switch (format) {
    case PaletteFormat::gpl:
        // GIMP names each colour; its index is the name a paint program shows.
        bytes = "GIMP Palette\nName: parvane\nColumns: 16\n#\n";
        for (int i = 0; i < 256; ++i)
            bytes += colour_line(palette[i], "%3u %3u %3u\t") + "Index " + std::to_string(i) + "\n";
        break;
    case PaletteFormat::pal:
        // Paint Shop Pro wrote these with DOS line ends, and some readers expect them.
        bytes = "JASC-PAL\r\n0100\r\n256\r\n";
        for (const RgbColour& c : palette) bytes += colour_line(c, "%u %u %u\r\n");
        break;
    case PaletteFormat::act:
        // The file is raw bytes with no header, three per colour, so 256 colours make 768 bytes.
        for (const RgbColour& c : palette)
            bytes += {static_cast<char>(c.red), static_cast<char>(c.green), static_cast<char>(c.blue)};
        break;
    case PaletteFormat::png:
    case PaletteFormat::unknown: break;
    }
    return bytes;
}
