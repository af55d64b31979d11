/*
 * Checks the display layer against a test host. The screen is ScreenPixels, 320 × 200 one-byte
 * colour indices, alongside 256 colour registers with components from 0 to 63 and a text cursor.
 * The fixture resets the host and enters graphics mode before each test. A caller fault prints
 * "Illegal function call", throws ProgramEnded, draws nothing and leaves graphics mode, so a test
 * must call set_graphics_mode again before its next fault.
 */
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>

#include "platform/display.h"
#include "platform/text_output.h"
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

// Pixels are stored row-major, so (319, 199) is index 63999.
std::uint8_t pixel(int x, int y) { return ScreenPixels[320 * y + x]; }

int count_pixels(std::uint8_t colour)
{
    return static_cast<int>(std::count(std::begin(ScreenPixels), std::end(ScreenPixels), colour));
}

// Expects a caller fault: the run ends with "Illegal function call" and nothing drawn.
template <typename Operation>
void expect_illegal(Operation operation)
{
    // The screen is copied before the call so that any partial drawing before the fault is caught.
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
    // An image record starts with two little-endian words: eight times the width, then the height.
    // So 64, 0, 8, 0 is an 8 × 8 image, followed by its 64 pixel bytes.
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
    // Entering graphics mode again keeps the pixels, the registers and the cursor.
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
    // Plotting drops the high byte, so 0x1207 draws colour 7. fill_box instead rejects 256 as a
    // fault.
    plot_pixel(319, 199, 0x1207); // only the low byte is the colour
    EXPECT_EQ(pixel(319, 199), 7);
}

TEST_F(Display, FillBoxTakesCornersInAnyOrderAndClips)
{
    // Corners are inclusive and may come in any order: x from 5 to 10 and y from 15 to 20 give 6 ×
    // 6.
    fill_box(10, 20, 5, 15, 3);
    EXPECT_EQ(count_pixels(3), 6 * 6);
    EXPECT_EQ(pixel(5, 15), 3);
    EXPECT_EQ(pixel(10, 20), 3);
    EXPECT_EQ(pixel(11, 20), 0);

    // Clipping leaves x from 310 to 319 and y from 195 to 199, 10 × 5 pixels.
    fill_box(310, 195, 330, 210, 4);
    EXPECT_EQ(count_pixels(4), 10 * 5);
    fill_box(-50, -50, -1, -1, 5);
    EXPECT_EQ(count_pixels(5), 0);
}

TEST_F(Display, FrameBoxClipsEachSideOnItsOwn)
{
    // A side past the edge is dropped, not moved onto it. The top and bottom rows span x 0 to 40,
    // 41 pixels each, and the right side adds rows 45 to 68, 24 pixels.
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

// An image record of any size whose pixels all differ from their neighbours and from 0,
// followed by a tile's worth of bytes 255 that belong to no image and must never be drawn.
std::vector<std::uint8_t> patterned_image(int width, int height)
{
    // Pixel values run from 1 to 251, so none is 0 and horizontal neighbours differ. The 64
    // trailing bytes of 255 expose any read past the image. A width of 320 stores 2560 as 0x00,
    // 0x0A.
    std::vector<std::uint8_t> image{static_cast<std::uint8_t>(8 * width), static_cast<std::uint8_t>(8 * width >> 8),
                                    static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8)};
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) image.push_back(static_cast<std::uint8_t>(1 + (i + 7 * j) % 251));
    image.insert(image.end(), 64, 255);
    return image;
}

TEST_F(Display, PutImageCopiesEveryRowOfAnyImageSize)
{
    struct Case {
        int width, height;
        std::int16_t x, y;
    };
    // Several cases end exactly on the right or bottom edge, such as 7 wide at x 313 or 320 × 1 on
    // row 199.
    for (const Case c : {Case{8, 8, 312, 184}, Case{8, 8, 0, 0}, Case{16, 4, 304, 196}, Case{320, 1, 0, 199},
                         Case{3, 5, 100, 50}, Case{8, 7, 40, 100}, Case{7, 8, 313, 0}, Case{9, 8, 20, 30}}) {
        clear_screen();
        const auto image = patterned_image(c.width, c.height);
        put_image(c.x, c.y, image.data());
        int drawn = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const int i = x - c.x, j = y - c.y;
                const bool inside = i >= 0 && i < c.width && j >= 0 && j < c.height;
                const std::uint8_t want = inside ? image[4 + static_cast<std::size_t>(c.width * j + i)] : 0;
                if (pixel(x, y) != want) ++drawn;
            }
        EXPECT_EQ(drawn, 0) << c.width << " x " << c.height << " at " << c.x << ", " << c.y << ": pixels wrong";
    }
}

TEST_F(Display, PutImageRefusesAnyImageNotWhollyOnTheScreen)
{
    struct Case {
        int width, height;
        std::int16_t x, y;
    };
    // Each case overhangs by at least one pixel: 313 + 8 = 321, 193 + 8 = 201, or 320 wide
    // starting at x 1.
    for (const Case c : {Case{8, 8, 313, 0}, Case{8, 8, 0, 193}, Case{8, 8, 0, -1}, Case{16, 8, 305, 0},
                         Case{8, 16, 0, 185}, Case{320, 1, 1, 0}, Case{3, 5, 318, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.x << ", " << c.y);
        // The previous case's fault left graphics mode.
        set_graphics_mode();
        const auto image = patterned_image(c.width, c.height);
        expect_illegal([&] { put_image(c.x, c.y, image.data()); });
    }
    // The last fault in the loop left graphics mode, so even this on-screen tile is refused.
    const auto tile = patterned_image(8, 8);
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(put_image(0, 0, tile.data()), ProgramEnded) << "drawing outside the graphics mode";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Illegal function call\n");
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
    // Components above 63 are refused, as are register numbers above 255 and cursor positions
    // outside rows 1 to 25 and columns 1 to 40.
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
    // Two registers' worth starting at 255 would run past the last register.
    expect_illegal([&] { write_dac(255, past_the_end); });

    ::testing::internal::CaptureStderr();
    EXPECT_THROW(plot_pixel(1, 1, 1), ProgramEnded) << "drawing outside the graphics mode";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Illegal function call\n");
}

TEST_F(Display, WriteDacSetsConsecutiveRegisters)
{
    const std::uint8_t components[] = {1, 2, 3, 4, 5, 6};
    // Components come as red, green, blue triples for consecutive registers: 254 gets 1, 2, 3 and
    // 255 gets 4, 5, 6.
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
    // Leaving graphics mode closes the window and discards console text.
    restore_text_mode();
    EXPECT_FALSE(test_host.window_open);
    EXPECT_EQ(test_host.console, "");
}
} // namespace
