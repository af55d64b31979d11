#pragma once
// The arithmetic of showing the 320 x 200 screen in a window; host-free so it can be tested.
#include <cstdint>

#include "platform/display.h"

// A 6-bit colour register component on the 8-bit scale of the host.
constexpr std::uint8_t dac_to_8bit(int component) { return static_cast<std::uint8_t>((component * 255 + 31) / 63); }

struct PictureRect {
    int x, y, width, height;
    bool operator==(const PictureRect&) const = default;
};

// The largest rectangle of the 4:3 shape a 320 x 200 screen had on its monitor that
// fits the output, centred; what is left over is letterbox.
PictureRect picture_rect(int output_width, int output_height);

// The integer factor for the sharp nearest-neighbour upscale that comes before the smooth
// scale to the picture's rectangle: the smallest that is at least the rectangle's size.
int prescale_factor(const PictureRect& rect);

// The default window size: the largest whole multiple of 320 x 240 that fits in the
// usable desktop with room to spare, at least 1x.
void default_window_size(int desktop_width, int desktop_height, int& width, int& height);

// The screen's colour indices as 0xAARRGGBB pixels through the colour registers, into
// rows of pitch_pixels.
void screen_to_argb(const std::uint8_t* pixels, const ColourRegister* registers, std::uint32_t* target,
                    int pitch_pixels);
