#pragma once
// The 256 colours as the palette files paint programs read, chosen by the file's
// extension: GIMP's .gpl, JASC's .pal and Adobe's .act, beside today's picture of squares.
#include <string>

#include "parvane-export/png_writer.h"

enum class PaletteFormat { png, gpl, pal, act, unknown };

// By the extension, in any case; a name without one (standard output, a device, a FIFO)
// takes the picture.
PaletteFormat palette_format_of(const std::string& path);

// The whole file for a format other than png.
std::string palette_file_bytes(PaletteFormat format, const PngPalette& palette);
