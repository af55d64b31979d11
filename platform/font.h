#pragma once
#include <cstdint>

// 8 x 8 glyphs for the printable ASCII characters; row 0 is the top, bit 7 of a row byte is the leftmost pixel.
inline constexpr int font_first_char = 32;
inline constexpr int font_last_char = 126;
extern const std::uint8_t font_glyphs[font_last_char - font_first_char + 1][8];
