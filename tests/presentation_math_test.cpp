/*
 * Checks the arithmetic that turns the 320 x 200 screen into window pixels: colour register
 * components, the picture's place in the window, the prescale factor, the default window size and
 * the conversion to 32-bit pixels.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/presentation_math.h"

namespace {
TEST(PresentationMath, SixBitComponentsSpanTheWholeEightBitScale)
{
    EXPECT_EQ(dac_to_8bit(0), 0);
    // 63 reaching 255 shows the scale is stretched, not a shift left by two, which would stop at
    // 252.
    EXPECT_EQ(dac_to_8bit(63), 255);
    EXPECT_EQ(dac_to_8bit(42), 170);
    EXPECT_EQ(dac_to_8bit(21), 85);
    for (int c = 1; c < 64; ++c) {
        EXPECT_GT(dac_to_8bit(c), dac_to_8bit(c - 1));
        EXPECT_NEAR(dac_to_8bit(c), c * 255.0 / 63.0, 0.5) << c;
    }
}

TEST(PresentationMath, PictureIsTheLargestCentred4By3Rectangle)
{
    struct Case {
        int width, height;
        PictureRect want;
    };
    // For 2560 x 1600 the width is 1600 x 4 / 3 = 2133, and the spare 427 pixels split as 213 on
    // the left and 214 on the right.
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}},                                     // the default window
        {1920, 1080, {240, 0, 1440, 1080}},                               // wide: bars left and right
        {800, 1000, {0, 200, 800, 600}},                                  // tall: bars above and below
        {320, 240, {0, 0, 320, 240}},       {321, 240, {0, 0, 320, 240}}, // odd pixel left over stays on the right
        {2560, 1600, {213, 0, 2133, 1600}}, {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(picture_rect(c.width, c.height), c.want) << c.width << " x " << c.height;
}

TEST(PresentationMath, PrescaleIsTheSmallestWholeFactorCoveringThePicture)
{
    EXPECT_EQ(prescale_factor({0, 0, 320, 240}), 2); // 240 rows need two copies of 200
    EXPECT_EQ(prescale_factor({0, 0, 960, 720}), 4);
    // 1080 rows need six copies, since five copies of 200 give only 1000.
    EXPECT_EQ(prescale_factor({0, 0, 1440, 1080}), 6);
    EXPECT_EQ(prescale_factor({0, 0, 1, 1}), 1);
}

TEST(PresentationMath, DefaultWindowIsAWholeMultipleThatFits)
{
    int width = 0, height = 0;
    // Every expected size is a whole multiple of 320 x 240: three times on 1920 x 1080, four times
    // on 3840 x 2160 and once on 640 x 480.
    default_window_size(1920, 1080, width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 720);
    default_window_size(1280, 1024, width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 720);
    default_window_size(3840, 2160, width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 960);
    default_window_size(640, 480, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
}
} // namespace

namespace {
TEST(PresentationMath, ScreenIsShownThroughTheColourRegisters)
{
    std::vector<std::uint8_t> pixels(320 * 200, 0);
    pixels[0] = 7;
    pixels[320 * 199 + 319] = 200;
    ColourRegister registers[256] = {};
    registers[7] = {63, 0, 21};
    registers[200] = {1, 2, 3};
    std::vector<std::uint32_t> target(400 * 200, 0x12345678);
    // Register 7, {63, 0, 21}, becomes 0xFF, 0x00, 0x55 with alpha 0xFF. Target rows are 400
    // pixels apart, so columns 320..399 keep their fill.
    screen_to_argb(pixels.data(), registers, target.data(), 400);
    EXPECT_EQ(target[0], 0xFFFF0055u);
    EXPECT_EQ(target[1], 0xFF000000u);
    EXPECT_EQ(target[400 * 199 + 319], 0xFF04080Cu);
    EXPECT_EQ(target[320], 0x12345678u) << "the pitch's padding is left alone";
}
} // namespace
