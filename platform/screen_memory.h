#pragma once
// What the screen is made of: the pixels, the colour registers, the text cursor and
// whether the graphics mode is on. Drawing, text and the mode switch all work on these.
#include <cstdint>

inline constexpr int screen_width = 320;
inline constexpr int screen_height = 200;

// One colour index per pixel, row by row; pixel (x, y) is byte 320 * y + x.
// Other code may write it directly; the host shows such writes like any drawing.
extern std::uint8_t ScreenPixels[screen_width * screen_height];

// Three 6-bit components per register.
struct ColourRegister {
    std::uint8_t red, green, blue;
};
extern ColourRegister ColourRegisters[256];

// Set only by set_graphics_mode and restore_text_mode.
extern bool graphics_mode_on;
inline bool in_graphics_mode() { return graphics_mode_on; }

// The text cursor (1-based) and colour, as the printing rules leave them.
struct TextState {
    std::int16_t row = 1;
    std::int16_t column = 1;
    std::int16_t colour = 15;
};
extern TextState text_state;
