#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/picture_scaler.h"

namespace {
// Picture rectangles of common window sizes from twice the screen's size up: below that
// a screen pixel covers less than two output pixels, and no picture can be sharp and even.
const PictureRect rects[] = {
    {0, 0, 640, 480},   {0, 0, 960, 720},   {0, 0, 1280, 960}, {0, 0, 1365, 1024},
    {0, 0, 1440, 1080}, {0, 0, 1600, 1200}, {0, 0, 700, 525},
};

// Every screen pixel its own colour, so a sample from the wrong pixel shows.
std::vector<std::uint32_t> numbered_screen()
{
    std::vector<std::uint32_t> screen(320 * 200);
    for (std::size_t i = 0; i < screen.size(); ++i)
        screen[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    return screen;
}

TEST(PictureScaler, AWholeMultipleIsPureNearestNeighbour)
{
    for (const auto& [source, factor] : {std::pair{320, 3}, std::pair{200, 6}, std::pair{200, 1}}) {
        const std::vector<AxisSample> samples = axis_samples(source, factor, source * factor);
        for (int i = 0; i < source * factor; ++i) {
            EXPECT_EQ(samples[i].first, i / factor) << source << " x " << factor << " at " << i;
            EXPECT_EQ(samples[i].weight, 0) << source << " x " << factor << " at " << i;
        }
    }
}

// Sharp and even: along each axis every screen pixel gets the same number of pure output
// pixels, give or take one, and blends happen only across a seam between neighbours.
TEST(PictureScaler, PixelsAreEvenAndBlendOnlyAtTheirSeams)
{
    for (const PictureRect& rect : rects) {
        for (const auto& [source, target] : {std::pair{320, rect.width}, std::pair{200, rect.height}}) {
            const std::vector<AxisSample> samples = axis_samples(source, prescale_factor(rect), target);
            std::vector<int> pure(static_cast<std::size_t>(source), 0);
            for (const AxisSample& s : samples) {
                if (s.weight == 0) {
                    ++pure[s.first];
                } else {
                    EXPECT_EQ(s.second, s.first + 1) << rect.width << " x " << rect.height;
                    EXPECT_LT(s.weight, 256);
                }
            }
            const auto [least, most] = std::minmax_element(pure.begin(), pure.end());
            EXPECT_GE(*least, 1) << "a screen pixel vanished at " << target << " of " << source;
            EXPECT_LE(*most - *least, 1) << "uneven pixels at " << target << " of " << source;
        }
    }
}

// The centre of each screen pixel's place in the picture shows that pixel's colour
// unmixed, whatever the size; the window tests read the picture there.
TEST(PictureScaler, EachScreenPixelShowsUnmixedAtItsCentre)
{
    const std::vector<std::uint32_t> screen = numbered_screen();
    for (const PictureRect& rect : rects) {
        PictureScaler scaler;
        prepare_scaler(scaler, rect);
        const int pitch = rect.width + 7;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch) * rect.height, 0x12345678u);
        scale_picture(scaler, screen.data(), target.data(), pitch);
        int misses = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int tx = static_cast<int>((x + 0.5) * rect.width / 320);
                const int ty = static_cast<int>((y + 0.5) * rect.height / 200);
                if (target[static_cast<std::size_t>(ty * pitch + tx)] != screen[static_cast<std::size_t>(y * 320 + x)])
                    ++misses;
            }
        EXPECT_EQ(misses, 0) << rect.width << " x " << rect.height;
        EXPECT_EQ(target[static_cast<std::size_t>(rect.width)], 0x12345678u) << "the pitch's padding is left alone";
    }
}

TEST(PictureScaler, TheSmallestWindowStillShowsEveryScreenPixel)
{
    for (const auto& [source, target] : {std::pair{320, 320}, std::pair{200, 240}}) {
        std::vector<bool> seen(static_cast<std::size_t>(source), false);
        for (const AxisSample& s : axis_samples(source, 2, target)) seen[s.weight < 128 ? s.first : s.second] = true;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << target << " of " << source;
    }
}

TEST(PictureScaler, ASeamMixesItsNeighboursInProportion)
{
    // Black beside white, shown 4:3 at 960 x 720: the rows blend on seams, by weight.
    std::vector<std::uint32_t> screen(320 * 200, 0xFF000000u);
    for (int x = 0; x < 320; ++x) screen[static_cast<std::size_t>(320 + x)] = 0xFFFFFFFFu; // screen row 1 white
    PictureScaler scaler;
    prepare_scaler(scaler, {0, 0, 960, 720});
    std::vector<std::uint32_t> target(960 * 720);
    scale_picture(scaler, screen.data(), target.data(), 960);
    for (int y = 0; y < 720; ++y) {
        const AxisSample& s = scaler.rows[static_cast<std::size_t>(y)];
        const auto white_share = [](int row, int weight_of_second, int second) {
            return (row == 1 ? 256 - weight_of_second : 0) + (second == 1 ? weight_of_second : 0);
        };
        const int share = white_share(s.first, s.weight, s.second);
        const std::uint32_t grey = static_cast<std::uint32_t>(255 * share) >> 8;
        EXPECT_EQ(target[static_cast<std::size_t>(960 * y + 500)], 0xFF000000u | grey << 16 | grey << 8 | grey) << y;
    }
}
} // namespace

// Weights worked out by hand for three screen pixels doubled and shown on seven: each
// output pixel's centre, in the doubled picture, lies at (i + 0.5) * 6 / 7 - 0.5.
TEST(PictureScaler, SeamWeightsForAKnownSize)
{
    struct Want {
        int first, second, weight;
    };
    const Want want[] = {{0, 0, 0}, {0, 0, 0}, {0, 1, 165}, {1, 1, 0}, {1, 2, 91}, {2, 2, 0}, {2, 2, 0}};
    const std::vector<AxisSample> samples = axis_samples(3, 2, 7);
    ASSERT_EQ(samples.size(), std::size(want));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].first, want[i].first) << i;
        EXPECT_EQ(samples[i].second, want[i].second) << i;
        EXPECT_EQ(samples[i].weight, want[i].weight) << i;
    }
}
