/*
 * Builds the sample tables once for each rectangle size, then scales every frame in two passes:
 * each screen row is stretched to the rectangle's width into rows_scaled_to_width, and those rows
 * are blended vertically straight into the target. prepare_scaler must run first, since
 * scale_picture relies on the tables and the scratch rows matching the rectangle.
 */
#include "platform/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display.h"

namespace {
// a and b mixed with b's weight in 256ths, two channels at a time.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    // Red and blue share one multiply because each sits in its own byte with a free byte above it;
    // keep plus weight is 256, so a channel's product stays at or below 255 * 256 = 65280 and
    // never spills into its neighbour.
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t red_blue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8 & 0xFF00FFu;
    const std::uint32_t green = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8 & 0x00FF00u;
    return 0xFF000000u | red_blue | green;
}
} // namespace

std::vector<AxisSample> axis_samples(int source, int factor, int target)
{
    std::vector<AxisSample> samples(static_cast<std::size_t>(target));
    const int prescaled = source * factor;
    for (int i = 0; i < target; ++i) {
        // The output pixel's centre in the prescaled picture, as linear filtering sees it.
        const double u = std::clamp((i + 0.5) * prescaled / target - 0.5, 0.0, prescaled - 1.0);
        const int near = static_cast<int>(u);
        const int next = std::min(near + 1, prescaled - 1);
        AxisSample& s = samples[static_cast<std::size_t>(i)];
        s.first = static_cast<std::uint16_t>(near / factor);
        s.second = static_cast<std::uint16_t>(next / factor);
        // When u lies within half a 256th of the next cell, rounding reaches 256; the cap keeps
        // the weight between 0 and 255.
        s.weight = s.first == s.second ? 0 : static_cast<std::uint16_t>(std::min(255L, std::lround((u - near) * 256)));
    }
    return samples;
}

void prepare_scaler(PictureScaler& scaler, const PictureRect& rect)
{
    if (scaler.width == rect.width && scaler.height == rect.height) return;
    const int factor = prescale_factor(rect);
    scaler.width = rect.width;
    scaler.height = rect.height;
    scaler.columns = axis_samples(screen_width, factor, rect.width);
    scaler.rows = axis_samples(screen_height, factor, rect.height);
    scaler.rows_scaled_to_width.assign(static_cast<std::size_t>(screen_height) * static_cast<std::size_t>(rect.width),
                                       0);
}

void scale_picture(PictureScaler& scaler, const std::uint32_t* screen_argb, std::uint32_t* target, int pitch_pixels)
{
    const auto width = static_cast<std::size_t>(scaler.width);
    for (int y = 0; y < screen_height; ++y) {
        const std::uint32_t* source = screen_argb + screen_width * y;
        std::uint32_t* scaled_row = scaler.rows_scaled_to_width.data() + width * static_cast<std::size_t>(y);
        for (std::size_t x = 0; x < width; ++x) {
            const AxisSample& s = scaler.columns[x];
            scaled_row[x] = s.weight == 0 ? source[s.first] : blend(source[s.first], source[s.second], s.weight);
        }
    }
    for (const AxisSample& s : scaler.rows) {
        const std::uint32_t* first = scaler.rows_scaled_to_width.data() + width * s.first;
        if (s.weight == 0) {
            // A row lying wholly inside one screen pixel is copied unchanged.
            std::memcpy(target, first, width * sizeof *target);
        } else {
            const std::uint32_t* second = scaler.rows_scaled_to_width.data() + width * s.second;
            for (std::size_t x = 0; x < width; ++x) target[x] = blend(first[x], second[x], s.weight);
        }
        target += pitch_pixels;
    }
}
