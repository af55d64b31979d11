// The Tiled maps opened by Tiled's own renderer, tmxrasterizer from Debian's tiled
// package: what it draws must be exactly the pixels of -o.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/export_command_fixture.h"
#include "tests/png_reader.h"
#include "tests/view_picture.h"

namespace {
const std::string rasterizer = "/usr/bin/tmxrasterizer";

// Every colour its own and colour 0 in each tile, so that a wrong tile, a shifted cell or
// a lost transparency shows.
SaveState varied_state()
{
    SaveState state = patterned_save_state();
    state.colours.resize(256);
    for (std::size_t n = 0; n < 256; ++n)
        state.colours[n] = static_cast<std::uint16_t>((n * 40503u + 0x1234u) & 0x7fff);
    for (int t = 0; t < 256; ++t) state.vram[128 * t + 2 * (t % 64) + 1] = 0;
    // The plane's cells, the low bytes of the first 16384 words; the tiles' pixels are the high ones.
    for (int word = 0; word < 16384; ++word) state.vram[2 * word] = static_cast<std::uint8_t>(word * 37 + word / 128);
    return state;
}

// The count of pixels where the drawing differs from the indexed picture as its palette
// and tRNS chunk define it; colour does not count where both are fully transparent.
int differing_pixels(const StoredPng& wanted, const RgbaPng& drawn)
{
    int differing = 0;
    for (int y = 0; y < wanted.height_px; ++y)
        for (int x = 0; x < wanted.width_px; ++x) {
            const std::uint8_t index = wanted.at(x, y);
            const RgbColour& colour = wanted.palette[index];
            const std::uint8_t alpha = index < wanted.palette_alpha.size() ? wanted.palette_alpha[index] : 255;
            const std::uint8_t* got = drawn.at(x, y);
            const bool same_colour = got[0] == colour.red && got[1] == colour.green && got[2] == colour.blue;
            differing += got[3] != alpha || (alpha != 0 && !same_colour);
        }
    return differing;
}

TEST(ExportTiled, TiledsRendererDrawsTheMapsExactlyAsTheMapPicture)
{
    ASSERT_TRUE(std::filesystem::exists(rasterizer)) << "install Debian's tiled package (tools/install-packages)";
    // Qt draws without a display this way.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TemporaryDirectory directory;
    write_file("som.zs4", varied_state().bytes());
    struct Case {
        std::string map; // w.tmx or w.tmj
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"w.tmx", {"--scale", "1"}},
        {"w.tmj", {"--scale", "1"}},
        {"w.tmx", {"--scale", "2", "--transparent"}},
        {"w.tmj", {"--scale", "2"}},
        {"w.tmx", {"--scale", "1", "--transparent", "--region", "100,30,50x20"}},
        {"w.tmj", {"--scale", "2", "--view", "500,90"}},
        {"w.tmx", {"--scale", "1", "--plane"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"-q", "-o", "m.png", "--" + c.map.substr(2), c.map};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        std::string what = c.map;
        for (const std::string& option : c.options) what += " " + option;
        const ProgramRun run = run_program(export_program, arguments);
        ASSERT_EQ(run.status, 0) << what << ": " << run.err;
        const ProgramRun drawn = run_program(rasterizer, {"--no-smoothing", c.map, "drawn.png"});
        ASSERT_EQ(drawn.status, 0) << what << ": " << drawn.err;
        const StoredPng wanted = read_png("m.png");
        const RgbaPng got = read_png_rgba("drawn.png");
        ASSERT_TRUE(wanted.readable && got.readable) << what;
        ASSERT_EQ(got.width_px, wanted.width_px) << what;
        ASSERT_EQ(got.height_px, wanted.height_px) << what;
        EXPECT_EQ(differing_pixels(wanted, got), 0) << what;
        for (const char* name : {"m.png", "drawn.png", "w.tiles.png"}) std::filesystem::remove(name);
    }
}
} // namespace
