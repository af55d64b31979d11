/*
 * Checks the four exported pictures against the viewer drawing the same save state, once with a
 * dark palette and once with a bright one. SetUp writes the state file, loads it for export, and
 * writes the map, tile sheet, palette and overview at scale 1 through the temporary-file output.
 * It then starts the viewer on the same file so that its screen, scroll position and text colour
 * can be compared. The tests check the PNG format and palette, each picture's pixels, and that
 * scaled pictures repeat each pixel.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <png.h>

#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "output_rule/output_files.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "platform/display.h"
#include "platform/presentation_math.h"
#include "platform/vga_palette.h"
#include "render/overview.h"
#include "render/region_renderer.h"
#include "tests/png_reader.h"
#include "tests/view_picture.h"

namespace {
// Every tile, map cell and colour differs. A dark palette turns register 15 white in the
// viewer, so the pictures must show that too; a bright one keeps every converted colour.
SaveState coloured_save_state(bool dark)
{
    SaveState state = patterned_save_state();
    state.colours.resize(256);
    for (int n = 0; n < 256; ++n)
        state.colours[n] = static_cast<std::uint16_t>(dark ? n : 0x7FFF - 97 * n); // dark: red and a little green
    return state;
}

RgbColour on_8bit_scale(PaletteEntry entry)
{
    return {dac_to_8bit(entry.red), dac_to_8bit(entry.green), dac_to_8bit(entry.blue)};
}

// Index of the first differing pixel, or -1.
long first_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // A size mismatch reports index 0, so it still fails the -1 check.
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

// The 320 x 192 part of the map picture that the view shows at a position.
std::vector<std::uint8_t> map_crop(const StoredPng& map, int top_row, int left_col)
{
    // Cells are 8 pixels, so the view spans 40 columns and 24 rows; pixels past the picture's edge
    // stay 0.
    std::vector<std::uint8_t> view(320 * 192, 0);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) {
            const int px = 8 * left_col + x, py = 8 * top_row + y;
            if (px < map.width_px && py < map.height_px) view[320 * y + x] = map.at(px, py);
        }
    return view;
}

class ExportPictures : public ::testing::TestWithParam<bool> {
protected:
    // The pictures are written before the viewer starts, so they come from the export's own load
    // of the file; run_main_loop with no keys draws the viewer's first picture.
    void SetUp() override
    {
        state = coloured_save_state(GetParam());
        write_file("som.zs4", state.bytes());
        reset_test_host();
        load_state_for_export("som.zs4");
        for (Picture picture : {Picture::map, Picture::tiles, Picture::palette, Picture::overview})
            write_picture(picture, 1);
        // The viewer itself, started on the same file and showing its first picture.
        run_start_up();
        run_main_loop({});
    }
    void TearDown() override { reset_test_host(); }

    static std::string file_name(Picture picture, int scale)
    {
        // Picture value and scale, as 1x2.png for picture 1 at scale 2, so scaled copies do not
        // overwrite the scale-1 files that stored() reads.
        return std::to_string(static_cast<int>(picture)) + "x" + std::to_string(scale) + ".png";
    }

    // Draws a picture of the export's current state and writes it through a temporary file.
    StoredPng write_picture(Picture picture, int scale)
    {
        PendingOutput output;
        const std::string name = file_name(picture, scale);
        EXPECT_EQ(begin_output(name, output), 0);
        EXPECT_EQ(write_indexed_png(output.file, draw_picture(picture), shown_palette(), scale), "");
        EXPECT_EQ(finish_output(output), 0);
        return read_png(name);
    }

    static StoredPng stored(Picture picture) { return read_png(file_name(picture, 1)); }

    TemporaryDirectory directory;
    SaveState state;
};

TEST_P(ExportPictures, EveryPictureIsEightBitIndexedWithTheViewersColourRegisters)
{
    std::vector<RgbColour> registers;
    for (const ColourRegister& r : ColourRegisters)
        registers.push_back({dac_to_8bit(r.red), dac_to_8bit(r.green), dac_to_8bit(r.blue)});
    struct Case {
        Picture picture;
        int width_px, height_px;
    };
    // Map: 512 x 102 cells of 8 pixels. Tile sheet and palette: 16 x 16 squares of 8. Overview:
    // one pixel per cell.
    for (const Case& c : {Case{Picture::map, 4096, 816},
                          {Picture::tiles, 128, 128},
                          {Picture::palette, 128, 128},
                          {Picture::overview, 512, 102}}) {
        const StoredPng png = stored(c.picture);
        ASSERT_TRUE(png.readable) << static_cast<int>(c.picture);
        EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.bit_depth, 8);
        EXPECT_EQ(png.width_px, c.width_px);
        EXPECT_EQ(png.height_px, c.height_px);
        EXPECT_EQ(png.palette, registers) << static_cast<int>(c.picture);
    }
}

TEST_P(ExportPictures, PaletteHoldsTheConvertedColoursRegisterZeroAndTheDarkFallback)
{
    const StoredPng png = stored(Picture::palette);
    ASSERT_EQ(png.palette.size(), 256u);
    const bool dark = GetParam();
    // Guards the fixture: text colour 15 must be chosen exactly when the palette is dark.
    EXPECT_EQ(text_colour == 15, dark) << "the fixture's palette is not as dark or bright as intended";
    const ColourRegister zero = vga_default_palette[0];
    // Register 0 comes from the VGA default palette, not from the state's colour 0.
    EXPECT_EQ(png.palette[0], (RgbColour{dac_to_8bit(zero.red), dac_to_8bit(zero.green), dac_to_8bit(zero.blue)}));
    for (int c = 1; c < 256; ++c) {
        const RgbColour want =
            dark && c == 15 ? RgbColour{255, 255, 255} : on_8bit_scale(convert_colour_word(state.colours[c]));
        EXPECT_EQ(png.palette[c], want) << "colour " << c;
    }
    // Colour c fills the 8-pixel square at column c % 16 and row c / 16; pixel 20,9 holds 16 * 1 +
    // 2 = 18.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_EQ(png.at(x, y), 16 * (y / 8) + x / 8) << x << ", " << y;
}

TEST_P(ExportPictures, MapShowsEveryCellAsTheViewerDrawsIt)
{
    const StoredPng png = stored(Picture::map);
    ASSERT_TRUE(png.readable);
    // Views that together cover the map, the last row and column at the scroll limits.
    for (std::int16_t top : {0, 24, 48, 72, 78})
        for (std::int16_t left = 0; left <= 472; left = static_cast<std::int16_t>(left == 440 ? 472 : left + 40)) {
            scroll.top_row = top;
            scroll.left_col = left;
            render_region(Region{0, 24, 0, 40});
            const std::vector<std::uint8_t> crop = map_crop(png, top, left);
            EXPECT_EQ(first_difference(crop, screen_view()), -1) << "view at " << top << ", " << left;
            // The crop must match both the viewer's screen and the separately built expected view.
            EXPECT_EQ(first_difference(crop, expected_view(top, left)), -1) << "view at " << top << ", " << left;
        }
}

TEST_P(ExportPictures, TileSheetHoldsTheVideoMemoryTilesInOrder)
{
    const StoredPng png = stored(Picture::tiles);
    ASSERT_TRUE(png.readable);
    // Each tile is 128 bytes of 64 two-byte words with the pixel in the odd byte, and the sheet
    // holds 16 tiles a row. So tile 17, pixel 9, sits at 9,9 and comes from byte 2176 + 19 = 2195.
    for (int t = 0; t < 256; ++t)
        for (int p = 0; p < 64; ++p)
            ASSERT_EQ(png.at(8 * (t % 16) + p % 8, 8 * (t / 16) + p / 8), state.vram[128 * t + 2 * p + 1])
                << "tile " << t << " pixel " << p;
}

TEST_P(ExportPictures, OverviewIsTheViewersOverviewOfEveryColumn)
{
    const StoredPng png = stored(Picture::overview);
    ASSERT_TRUE(png.readable);
    // The viewer shows 320 columns: those from 0 at the left edge, those to 511 at the right.
    for (std::int16_t left : {0, 472}) {
        scroll.top_row = 78;
        scroll.left_col = left;
        test_host.keys = {keys::nothing, Key("k")};
        show_overview();
        // The screen shows 320 of the 512 columns, so c0 is 0 or 192, and wx, where the view's 40
        // columns start on screen, is 0 or 280.
        const int c0 = left == 0 ? 0 : 192, wx = left - c0;
        for (int y = 45; y <= 146; ++y)
            for (int x = 0; x < 320; ++x) {
                // The viewed rows 78 to 101 appear on screen rows 123 to 146. Their frame lies on
                // rows 122 and 147 and on columns wx - 1 and wx + 40, and covers the map there, so
                // it is skipped.
                const bool on_frame = ((y == 122 || y == 147) && x >= wx - 1 && x <= wx + 40) ||
                                      ((x == wx - 1 || x == wx + 40) && y >= 122);
                if (!on_frame) {
                    ASSERT_EQ(png.at(c0 + x, y - 45), ScreenPixels[320 * y + x]) << "cell " << y - 45 << ", " << c0 + x;
                }
            }
    }
}

TEST_P(ExportPictures, ScaledPicturesRepeatEveryPixelAsASquare)
{
    // Loads the file again after SetUp's viewer run, before drawing more pictures.
    load_state_for_export("som.zs4");
    for (int scale : {2, 3, 8})
        for (Picture picture : {Picture::tiles, Picture::palette}) {
            const StoredPng small = stored(picture);
            const StoredPng large = write_picture(picture, scale);
            ASSERT_EQ(large.width_px, small.width_px * scale);
            ASSERT_EQ(large.height_px, small.height_px * scale);
            EXPECT_EQ(large.palette, small.palette);
            // At scale 3, large pixel 7,4 must equal small pixel 2,1.
            for (int y = 0; y < large.height_px; ++y)
                for (int x = 0; x < large.width_px; ++x)
                    ASSERT_EQ(large.at(x, y), small.at(x / scale, y / scale))
                        << "scale " << scale << " at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Palettes, ExportPictures, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Bright"; });
} // namespace
