/*
 * Turns the save state's 512-byte colour memory into 16-bit words and a 255-entry palette on the
 * 6-bit scale; program_palette then sends colours 1..255 to the display and picks the text colour.
 * load_colour_memory must run before program_palette, which reads PaletteTable.
 */
#include "import/colour_import.h"

#include <memory>

#include "import/save_state_layout.h"
#include "platform/display.h"

std::array<PaletteEntry, 255> PaletteTable;
std::array<std::uint16_t, 256> ColourWords{};
std::int16_t text_colour = 0;

PaletteEntry convert_colour_word(std::uint16_t word)
{
    // Each 5-bit field is shifted down and doubled in one step, dividing by 16 or 512 instead of
    // 32 or 1024; 0x7FFF gives 62, 62, 62, and bit 15 is ignored.
    return {static_cast<std::uint8_t>((word & 0x1F) * 2), static_cast<std::uint8_t>((word & 0x3E0) / 16),
            static_cast<std::uint8_t>((word & 0x7C00) / 512), 0};
}

void convert_colour_memory(const std::uint8_t* colour_memory)
{
    constexpr std::size_t colour_words = colour_memory_bytes / 2;
    for (std::size_t c = 0; c < colour_words; ++c)
        ColourWords[c] = static_cast<std::uint16_t>(colour_memory[2 * c] | colour_memory[2 * c + 1] << 8);
    // Word 0 stays in ColourWords but gets no palette entry, so word c lands at PaletteTable[c -
    // 1].
    for (std::size_t c = 1; c < colour_words; ++c) PaletteTable[c - 1] = convert_colour_word(ColourWords[c]);
}

void load_colour_memory(FileHandle file)
{
    const auto ColourMemory = std::make_unique<std::uint8_t[]>(colour_memory_bytes); // zero-filled
    file_seek(file, save_state_layout.colour_memory.offset);
    file_read(file, ColourMemory.get(), colour_memory_bytes);
    convert_colour_memory(ColourMemory.get());
}

void program_palette()
{
    text_colour = 15;
    // Since best starts at 0, an all-black palette leaves text_colour at 15.
    std::int16_t best = 0;
    std::array<std::uint8_t, 3 * 255> components{};
    for (std::size_t c = 1; c <= 255; ++c) {
        const PaletteEntry& entry = PaletteTable[c - 1];
        components[3 * (c - 1)] = entry.red;
        components[3 * (c - 1) + 1] = entry.green;
        components[3 * (c - 1) + 2] = entry.blue;
        // The brightest colour writes the text, the lowest index among equals.
        const std::int16_t brightness = static_cast<std::int16_t>(entry.red + entry.green + entry.blue);
        if (brightness > best) {
            best = brightness;
            text_colour = static_cast<std::int16_t>(c);
        }
    }
    // The components run from colour 1 on, three per colour, so display colour 0 is left as it
    // was.
    write_dac(1, components);
    // On a dark palette the text would vanish: register 15 turns white and writes it.
    if (best <= dark_palette_limit) {
        // A brightest sum at or below 140, out of at most 186, turns register 15 to the top of the
        // 6-bit scale.
        set_palette_entry(15, 63, 63, 63);
        text_colour = 15;
    }
}
