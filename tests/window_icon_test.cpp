// The icon built into the viewer for its window is the desktop icon at 48 x 48, pixel for
// pixel, with its transparency.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "platform/window_icon.h"

namespace {
// An image decoded to 8-bit RGBA, four bytes a pixel, row after row.
struct RgbaPicture {
    int width_px = 0, height_px = 0;
    std::vector<std::uint8_t> rgba;
};

// Uses libpng's simplified reader, asking for RGBA. If reading cannot begin, the result is width
// 0; if it cannot finish, the result is empty. The caller's check for a width of 48 catches both.
RgbaPicture read_rgba(const char* path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbaPicture picture;
    if (!png_image_begin_read_from_file(&image, path)) return picture;
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return {};
    picture.width_px = static_cast<int>(image.width);
    picture.height_px = static_cast<int>(image.height);
    return picture;
}

// Reads byte 3 of pixel (x, y), its alpha.
std::uint8_t alpha_at(int x, int y) { return window_icon.rgba[(y * window_icon.width_px + x) * 4 + 3]; }
} // namespace

TEST(WindowIcon, IsTheDesktopIconAt48Pixels)
{
    const RgbaPicture desktop = read_rgba(PARVANE_ICON_48_PATH);
    ASSERT_EQ(desktop.width_px, 48) << PARVANE_ICON_48_PATH << " unreadable or not 48 wide";
    ASSERT_EQ(window_icon.width_px, 48);
    ASSERT_EQ(window_icon.height_px, 48);
    int differing = 0, first = -1;
    for (int i = 0; i < 48 * 48 * 4; ++i) {
        if (window_icon.rgba[i] == desktop.rgba[i]) continue;
        ++differing;
        if (first < 0) first = i;
    }
    // Turns the first differing byte index back into a place: byte 197 is pixel 49, which is (1,
    // 1), channel 1.
    EXPECT_EQ(differing, 0) << "bytes differ from the desktop icon, the first at pixel (" << first / 4 % 48 << ", "
                            << first / 4 / 48 << "), channel " << first % 4;
}

TEST(WindowIcon, KeepsItsTransparentCornersAndOpaqueMiddle)
{
    // The corners must be fully transparent and the middle fully opaque.
    EXPECT_EQ(alpha_at(0, 0), 0);
    EXPECT_EQ(alpha_at(47, 47), 0);
    EXPECT_EQ(alpha_at(24, 24), 255);
}
