// The default palette of the 320 x 200 x 256 VGA mode: the 16 EGA colours, a grey
// ramp, nine 24-step hue wheels (three brightnesses, three saturations each), and
// eight blacks.
#include "platform/vga_palette.h"

#include <array>

namespace {
using Palette = std::array<ColourRegister, 256>;

constexpr ColourRegister rgb(int r, int g, int b)
{
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
}

// One hue wheel from five component levels, lowest first: blue to magenta to red
// to yellow to green to cyan and back towards blue.
constexpr void hue_wheel(Palette& palette, int first, const std::array<int, 5>& level)
{
    int i = first;
    for (int k = 0; k <= 4; ++k) palette[i++] = rgb(level[k], level[0], level[4]);
    for (int k = 3; k >= 1; --k) palette[i++] = rgb(level[4], level[0], level[k]);
    for (int k = 0; k <= 4; ++k) palette[i++] = rgb(level[4], level[k], level[0]);
    for (int k = 3; k >= 1; --k) palette[i++] = rgb(level[k], level[4], level[0]);
    for (int k = 0; k <= 4; ++k) palette[i++] = rgb(level[0], level[4], level[k]);
    for (int k = 3; k >= 1; --k) palette[i++] = rgb(level[0], level[k], level[4]);
}

constexpr Palette make_default_palette()
{
    Palette palette{};
    const ColourRegister ega[16] = {
        rgb(0, 0, 0),    rgb(0, 0, 42),   rgb(0, 42, 0),   rgb(0, 42, 42),  rgb(42, 0, 0),   rgb(42, 0, 42),
        rgb(42, 21, 0),  rgb(42, 42, 42), rgb(21, 21, 21), rgb(21, 21, 63), rgb(21, 63, 21), rgb(21, 63, 63),
        rgb(63, 21, 21), rgb(63, 21, 63), rgb(63, 63, 21), rgb(63, 63, 63),
    };
    for (int i = 0; i < 16; ++i) palette[i] = ega[i];
    const int grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) palette[16 + i] = rgb(grey[i], grey[i], grey[i]);
    const std::array<int, 5> levels[9] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28},
        {20, 22, 24, 26, 28}, {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    for (int w = 0; w < 9; ++w) hue_wheel(palette, 32 + 24 * w, levels[w]);
    return palette; // 248..255 stay black
}
} // namespace

constinit const std::array<ColourRegister, 256> vga_default_palette = make_default_palette();
