#pragma once
// The console's colour memory turned into the display palette.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/file_io.h"

// Colours 1..255 on the 6-bit scale; colour 0 has no entry and is left to the display.
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, spare = 0;
};
extern std::array<PaletteEntry, 255> PaletteTable;

// The 256 colour words as the file stores them, kept to name a colour as the game gives it.
extern std::array<std::uint16_t, 256> ColourWords;

// The colour of the system's own text and of the overview frame.
extern std::int16_t text_colour;

inline constexpr std::size_t colour_memory_bytes = 512; // 256 words of 16 bits
inline constexpr std::int16_t dark_palette_limit = 140;

// One 15-bit console colour word on the 6-bit scale (each component doubled).
PaletteEntry convert_colour_word(std::uint16_t word);

// Colour words 1..255 of the colour memory's 512 bytes into the PaletteTable.
void convert_colour_memory(const std::uint8_t* colour_memory);
void load_colour_memory(FileHandle file);
void program_palette();
