// The export's text and byte formats, pure: palette files, Tiled maps, the changes file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "parvane-export/changes_file.h"
#include "parvane-export/palette_files.h"
#include "parvane-export/tiled_map.h"

namespace {
// Entry i is (i, 255 - i, i ^ 0x5a), so each channel is distinct. For example, entry 1 is 1, 254,
// 91 and entry 255 is 255, 0, 165, as the expected texts below show.
PngPalette counting_palette()
{
    PngPalette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i ^ 0x5a)};
    return palette;
}

TEST(ExportFormats, ThePaletteFormatIsTheExtensionsInAnyCase)
{
    struct Case {
        std::string path;
        PaletteFormat format;
    };
    // Only the last extension counts, in any case. "-", /dev/stdout and names with no known
    // extension default to PNG. A ".gpl" folder name does not count, while "p.act.txt" and "p."
    // are unknown.
    const Case cases[] = {
        {"p.png", PaletteFormat::png},       {"P.PNG", PaletteFormat::png},         {"-", PaletteFormat::png},
        {"/dev/stdout", PaletteFormat::png}, {"dir.gpl/p", PaletteFormat::png},     {"p.gpl", PaletteFormat::gpl},
        {"a/b.Gpl", PaletteFormat::gpl},     {"p.pal", PaletteFormat::pal},         {"p.ACT", PaletteFormat::act},
        {"p.bmp", PaletteFormat::unknown},   {"p.act.txt", PaletteFormat::unknown}, {"p.", PaletteFormat::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(palette_format_of(c.path), c.format) << c.path;
}

TEST(ExportFormats, PaletteFilesAsTheirFormatsGiveThem)
{
    const PngPalette palette = counting_palette();
    // GIMP text: a header, then each entry right-aligned in three-wide fields followed by a tab
    // and "Index n".
    const std::string gpl = palette_file_bytes(PaletteFormat::gpl, palette);
    EXPECT_TRUE(
        gpl.starts_with("GIMP Palette\nName: parvane\nColumns: 16\n#\n  0 255  90\tIndex 0\n  1 254  91\tIndex 1\n"))
        << gpl.substr(0, 90);
    EXPECT_TRUE(gpl.ends_with("255   0 165\tIndex 255\n"));
    const std::string pal = palette_file_bytes(PaletteFormat::pal, palette);
    // JASC text uses CRLF line ends and plain single-space separated values.
    EXPECT_TRUE(pal.starts_with("JASC-PAL\r\n0100\r\n256\r\n0 255 90\r\n1 254 91\r\n")) << pal.substr(0, 40);
    EXPECT_TRUE(pal.ends_with("\r\n255 0 165\r\n"));
    const std::string act = palette_file_bytes(PaletteFormat::act, palette);
    // ACT is raw bytes: 256 entries of red, green and blue, with nothing else, making 768 bytes.
    ASSERT_EQ(act.size(), 768u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(static_cast<std::uint8_t>(act[3 * i]), palette[i].red);
        EXPECT_EQ(static_cast<std::uint8_t>(act[3 * i + 1]), palette[i].green);
        EXPECT_EQ(static_cast<std::uint8_t>(act[3 * i + 2]), palette[i].blue);
    }
}

TEST(ExportFormats, ATiledMapInXmlAndJson)
{
    // A map 3 cells wide and 2 high with 16-pixel tiles. Its sheet path holds & and " so the
    // escaping can be checked.
    const TiledMap map{3, 2, 16, {0, 1, 255, 7, 8, 9}, "sheets/a&b \"x\".png"};
    // Tile ids are the cell values plus one, because firstgid is 1: 0, 1 and 255 become 1, 2 and
    // 256. Each CSV row ends with a comma except the last.
    EXPECT_EQ(tmx_text(map),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"3\" height=\"2\" "
              "tilewidth=\"16\" tileheight=\"16\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
              " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"256\" "
              "columns=\"16\">\n"
              "  <image source=\"sheets/a&amp;b &quot;x&quot;.png\" width=\"256\" height=\"256\"/>\n"
              " </tileset>\n"
              " <layer id=\"1\" name=\"map\" width=\"3\" height=\"2\">\n"
              "  <data encoding=\"csv\">\n"
              "1,2,256,\n"
              "8,9,10\n"
              "</data>\n"
              " </layer>\n"
              "</map>\n");
    const std::string tmj = tmj_text(map);
    EXPECT_NE(tmj.find("\"data\":[\n1,2,256,\n8,9,10\n]"), std::string::npos) << tmj;
    // In JSON the quotes in the path are backslash-escaped, while & stays as it is.
    EXPECT_NE(tmj.find("\"image\":\"sheets/a&b \\\"x\\\".png\", \"imagewidth\":256, \"imageheight\":256"),
              std::string::npos)
        << tmj;
    EXPECT_NE(tmj.find("\"width\":3, \"height\":2, \"tilewidth\":16, \"tileheight\":16"), std::string::npos) << tmj;
}

TEST(ExportFormats, TheSheetIsNamedFromTheMapsFolder)
{
    struct Case {
        std::string map, sheet, source;
    };
    // The source is the sheet's path relative to the map's folder; an absolute sheet path is made
    // relative too. "./a/../w.tmj" lies in the current folder.
    const Case cases[] = {
        {"w.tmx", "w.tiles.png", "w.tiles.png"},
        {"a/w.tmx", "a/w.tiles.png", "w.tiles.png"},
        {"a/b/w.tmx", "a/t.png", "../t.png"},
        {"w.tmx", "a/t.png", "a/t.png"},
        {"./a/../w.tmj", "t.png", "t.png"},
        {"a/w.tmx", std::filesystem::current_path().string() + "/a/t.png", "t.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(sheet_source(c.map, c.sheet), c.source) << c.map << " " << c.sheet;
    EXPECT_EQ(default_sheet_name("a/w.tmx"), "a/w.tiles.png");
    // With no extension, ".tiles.png" is appended; otherwise only the last extension is replaced,
    // as "w.v2.tmj" shows.
    EXPECT_EQ(default_sheet_name("maps/w"), "maps/w.tiles.png");
    EXPECT_EQ(default_sheet_name("w.v2.tmj"), "w.v2.tiles.png");
}

TEST(ExportFormats, TheChangesFileAndItsLine)
{
    StateChanges changes;
    // An empty change set still gives the CSV header, and its counts of zero read as plurals.
    EXPECT_EQ(changes_csv(changes), "column,row,old,new\n");
    EXPECT_EQ(changes_summary(changes), "0 cells, 0 tile images and 0 colours changed");
    changes.cells = {{5, 0, 1, 2}, {0, 3, 255, 0}};
    changes.tile_images = 1;
    changes.colours = 1;
    EXPECT_EQ(changes_csv(changes), "column,row,old,new\n5,0,1,2\n0,3,255,0\n");
    // Each count of exactly 1 takes the singular, and every other count the plural.
    EXPECT_EQ(changes_summary(changes), "2 cells, 1 tile image and 1 colour changed");
    changes.cells.resize(1);
    changes.tile_images = 256;
    changes.colours = 255;
    EXPECT_EQ(changes_summary(changes), "1 cell, 256 tile images and 255 colours changed");
}
} // namespace
