#pragma once
// The 320 x 200 picture scaled into its 4:3 rectangle with sharp, even pixels: each
// screen pixel is first made a square of a whole number of pixels (nearest neighbour,
// prescale_factor), and that picture is then scaled smoothly to the rectangle, so only
// the seams between screen pixels are blended. Done in one pass on the processor, so the
// host presents the finished picture without any scaling of its own.
#include <cstdint>
#include <vector>

#include "platform/presentation_math.h"

// Where one output pixel along an axis takes its colour from: a screen pixel, the next
// one, and the weight of the next one in 256ths (0 inside a screen pixel).
struct AxisSample {
    std::uint16_t first;
    std::uint16_t second;
    std::uint16_t weight;
};

// The samples of an axis of `source` screen pixels shown on `target` output pixels.
std::vector<AxisSample> axis_samples(int source, int factor, int target);

struct PictureScaler {
    int width = 0, height = 0; // the rectangle's size
    std::vector<AxisSample> columns, rows;
    std::vector<std::uint32_t> rows_scaled_to_width; // the screen's rows, each scaled to the width
};

// Prepares the scaler for a rectangle; does nothing if it is ready for that size.
void prepare_scaler(PictureScaler& scaler, const PictureRect& rect);

// Scales 320 x 200 0xAARRGGBB pixels into the rectangle's rows at target, pitch_pixels apart.
void scale_picture(PictureScaler& scaler, const std::uint32_t* screen_argb, std::uint32_t* target, int pitch_pixels);
