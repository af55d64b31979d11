#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "platform/display.h"
#include "tests/test_host.h"

namespace {
class Display : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_test_host();
        set_graphics_mode();
    }
    void TearDown() override { reset_test_host(); }
};

std::uint8_t pixel(int x, int y) { return ScreenPixels[320 * y + x]; }

int count_pixels(std::uint8_t colour) { return static_cast<int>(std::count(std::begin(ScreenPixels), std::end(ScreenPixels), colour)); }

// Expects a caller fault: the run ends with "Illegal function call" and nothing drawn.
template <typename Operation>
void expect_illegal(Operation operation)
{
    const std::vector<std::uint8_t> before(std::begin(ScreenPixels), std::end(ScreenPixels));
    ::testing::internal::CaptureStderr();
    try {
        operation();
        ADD_FAILURE() << "the operation returned";
    } catch (const ProgramEnded& end) {
        EXPECT_NE(end.status, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Illegal function call\n");
    EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels)) << "something was drawn";
    EXPECT_FALSE(in_graphics_mode()) << "the console is restored";
}

std::array<std::uint8_t, 68> solid_image(std::uint8_t colour)
{
    std::array<std::uint8_t, 68> image{64, 0, 8, 0};
    std::fill(image.begin() + 4, image.end(), colour);
    return image;
}

TEST_F(Display, GraphicsModeStartsBlackWithTheDefaultPaletteAndIsNotReentered)
{
    EXPECT_EQ(count_pixels(0), 64000);
    EXPECT_EQ(ColourRegisters[0].red + ColourRegisters[0].green + ColourRegisters[0].blue, 0);
    EXPECT_EQ(ColourRegisters[15].red, 63);
    EXPECT_EQ(ColourRegisters[15].green, 63);
    EXPECT_EQ(ColourRegisters[15].blue, 63);
    EXPECT_EQ(ColourRegisters[1].blue, 42); // dark blue, the first of the sixteen
    EXPECT_EQ(ColourRegisters[31].red, 63); // the grey ramp ends in white
    EXPECT_EQ(ColourRegisters[40].red, 63); // the first hue wheel's pure red
    EXPECT_EQ(ColourRegisters[40].green, 0);
    EXPECT_EQ(text_state.colour, 15);

    plot_pixel(5, 5, 9);
    set_palette_entry(200, 1, 2, 3);
    locate_text(25, 7);
    set_graphics_mode();
    EXPECT_EQ(pixel(5, 5), 9);
    EXPECT_EQ(ColourRegisters[200].green, 2);
    EXPECT_EQ(text_state.column, 7);
}

TEST_F(Display, PlotPixelClipsToTheScreen)
{
    plot_pixel(320, 0, 7);
    plot_pixel(-1, 5, 7);
    plot_pixel(0, 200, 7);
    plot_pixel(10, -1, 7);
    EXPECT_EQ(count_pixels(0), 64000);
    plot_pixel(319, 199, 0x1207); // only the low byte is the colour
    EXPECT_EQ(pixel(319, 199), 7);
}

TEST_F(Display, FillBoxTakesCornersInAnyOrderAndClips)
{
    fill_box(10, 20, 5, 15, 3);
    EXPECT_EQ(count_pixels(3), 6 * 6);
    EXPECT_EQ(pixel(5, 15), 3);
    EXPECT_EQ(pixel(10, 20), 3);
    EXPECT_EQ(pixel(11, 20), 0);

    fill_box(310, 195, 330, 210, 4);
    EXPECT_EQ(count_pixels(4), 10 * 5);
    fill_box(-50, -50, -1, -1, 5);
    EXPECT_EQ(count_pixels(5), 0);
}

TEST_F(Display, FrameBoxClipsEachSideOnItsOwn)
{
    frame_box(-1, 44, 40, 69, 9);
    for (int x = 0; x <= 40; ++x) {
        EXPECT_EQ(pixel(x, 44), 9);
        EXPECT_EQ(pixel(x, 69), 9);
    }
    for (int y = 44; y <= 69; ++y) EXPECT_EQ(pixel(40, y), 9);
    EXPECT_EQ(count_pixels(9), 41 * 2 + 24) << "no left side, nothing else";

    frame_box(280 - 1, 122, 280 + 40, 147, 8); // right side at x = 320 falls off
    EXPECT_EQ(pixel(279, 130), 8);
    EXPECT_EQ(pixel(319, 122), 8);
    EXPECT_EQ(count_pixels(8), 41 * 2 + 24);
}

TEST_F(Display, PutImageCoversItsCellAndNothingElse)
{
    const auto image = solid_image(6);
    put_image(312, 184, image.data());
    EXPECT_EQ(count_pixels(6), 64);
    EXPECT_EQ(pixel(312, 184), 6);
    EXPECT_EQ(pixel(319, 191), 6);
}

TEST_F(Display, CallerFaultsEndTheRunWithIllegalFunctionCall)
{
    const auto image = solid_image(6);
    expect_illegal([&] { put_image(313, 184, image.data()); });
    set_graphics_mode();
    expect_illegal([&] { put_image(0, 193, image.data()); });
    set_graphics_mode();
    expect_illegal([&] { put_image(-8, 0, image.data()); });
    set_graphics_mode();
    expect_illegal([] { fill_box(0, 0, 5, 5, 256); });
    set_graphics_mode();
    expect_illegal([] { set_palette_entry(3, 64, 0, 0); });
    set_graphics_mode();
    expect_illegal([] { set_palette_entry(256, 0, 0, 0); });
    set_graphics_mode();
    expect_illegal([] { locate_text(26, 1); });
    set_graphics_mode();
    expect_illegal([] { locate_text(1, 41); });
    set_graphics_mode();
    expect_illegal([] { locate_text(0, 1); });
    set_graphics_mode();
    const std::uint8_t too_bright[] = {0, 0, 64};
    expect_illegal([&] { write_dac(1, too_bright); });
    set_graphics_mode();
    const std::uint8_t past_the_end[6] = {};
    expect_illegal([&] { write_dac(255, past_the_end); });

    ::testing::internal::CaptureStderr();
    EXPECT_THROW(plot_pixel(1, 1, 1), ProgramEnded) << "drawing outside the graphics mode";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Illegal function call\n");
}

TEST_F(Display, WriteDacSetsConsecutiveRegisters)
{
    const std::uint8_t components[] = {1, 2, 3, 4, 5, 6};
    write_dac(254, components);
    EXPECT_EQ(ColourRegisters[254].red, 1);
    EXPECT_EQ(ColourRegisters[254].blue, 3);
    EXPECT_EQ(ColourRegisters[255].green, 5);
}

TEST_F(Display, ClearScreenBlanksEverythingAndHomesTheCursor)
{
    fill_box(0, 0, 319, 199, 4);
    set_palette_entry(4, 1, 1, 1);
    locate_text(25, 30);
    clear_screen();
    EXPECT_EQ(count_pixels(0), 64000);
    EXPECT_EQ(text_state.row, 1);
    EXPECT_EQ(text_state.column, 1);
    EXPECT_EQ(ColourRegisters[4].red, 1) << "registers are kept";
}

TEST_F(Display, RestoringTextModeLeavesAnEmptyConsole)
{
    test_host.console = "banner";
    restore_text_mode();
    EXPECT_FALSE(test_host.window_open);
    EXPECT_EQ(test_host.console, "");
}
} // namespace
