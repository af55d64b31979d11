/*
 * Computes the centred 4:3 rectangle, the whole-number prescale factor and the default window
 * size, and converts the screen's colour indices to ARGB through a 256-entry table built once per
 * call from the colour registers.
 */
#include "platform/presentation_math.h"

#include <algorithm>

PictureRect picture_rect(int output_width, int output_height)
{
    int width = output_width, height = output_height;
    // For a 1920 x 1080 output, 5760 > 4320 means the output is too wide, so width becomes 4321 /
    // 3 = 1440, giving {240, 0, 1440, 1080}.
    if (output_width * 3 > output_height * 4)
        width = (output_height * 4 + 1) / 3;
    else
        height = (output_width * 3 + 2) / 4;
    width = std::min(width, output_width);
    height = std::min(height, output_height);
    return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

int prescale_factor(const PictureRect& rect)
{
    // For a 1440 x 1080 rectangle, across is 1759 / 320 = 5 and down is 1279 / 200 = 6, so the
    // factor is 6 and the prescaled picture is 1920 x 1200.
    const int across = (rect.width + 319) / 320;
    const int down = (rect.height + 199) / 200;
    return std::max({across, down, 1});
}

void default_window_size(int desktop_width, int desktop_height, int& width, int& height)
{
    // Leave a fifth of the desktop free for panels and the window frame.
    const int scale = std::max(1, std::min(desktop_width * 4 / 5 / 320, desktop_height * 4 / 5 / 240));
    width = 320 * std::min(scale, 4);
    height = 240 * std::min(scale, 4);
}

void screen_to_argb(const std::uint8_t* pixels, const ColourRegister* registers, std::uint32_t* target,
                    int pitch_pixels)
{
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const ColourRegister& r = registers[i];
        colours[i] = 0xFF000000u | std::uint32_t{dac_to_8bit(r.red)} << 16 | std::uint32_t{dac_to_8bit(r.green)} << 8 |
                     dac_to_8bit(r.blue);
    }
    for (int y = 0; y < screen_height; ++y, target += pitch_pixels, pixels += screen_width)
        for (int x = 0; x < screen_width; ++x) target[x] = colours[pixels[x]];
}
