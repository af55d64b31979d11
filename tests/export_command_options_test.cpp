// The export's Tiled maps, map parts, palette files, transparency and changes, run as a
// child on a state whose colours all differ and whose tiles hold colour 0 here and there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/export_command_fixture.h"
#include "tests/png_reader.h"
#include "tests/view_picture.h"

namespace {
const std::string& program = export_program;

// Every colour its own, and colour 0 in every tile at a few pixels.
SaveState coloured_state()
{
    // Starts from the patterned state and keeps its map; only the colours and some tile pixels
    // change.
    SaveState state = patterned_save_state();
    state.colours.resize(256);
    // The multiply and shift spread the 256 indices over many values, and the mask keeps 15 bits;
    // colour 0 comes out as 0. EachPaletteFormat checks that more than 200 of the results differ.
    for (std::size_t n = 0; n < 256; ++n)
        state.colours[n] = static_cast<std::uint16_t>((n * 2654435761u >> 9) & 0x7fff);
    // Tile t's bytes start at 128 * t, two per pixel. The byte at 2 * p + 1 is cleared for every
    // seventh pixel, starting at t % 7, so tile 0 gets pixels 0, 7, ..., 63 (ten of them) and tile
    // 3 gets 3, 10, ..., 59 (nine).
    for (int t = 0; t < 256; ++t)
        for (int p = t % 7; p < 64; p += 7) state.vram[128 * t + 2 * p + 1] = 0;
    return state;
}

class ExportOptionsCommand : public ExportCommand {
protected:
    // Replaces the base SetUp rather than adding to it, so som.zs4 holds only the coloured state.
    void SetUp() override { write_file("som.zs4", coloured_state().bytes()); }
};

// The picture of the whole map or overview from this folder's state, written in a folder
// of its own, so that it is no file of this one's.
StoredPng whole(const std::string& option, const std::vector<std::string>& more = {})
{
    // The state is read before elsewhere is made, while the current folder is still this test's.
    const std::vector<std::uint8_t> state = file_bytes("som.zs4");
    TemporaryDirectory elsewhere;
    write_file("som.zs4", state);
    std::vector<std::string> arguments{"-q", option, "whole.png"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const ProgramRun run = run_program(program, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    // The picture is read while elsewhere still exists, since its destructor runs only after the
    // return value is built.
    return read_png("whole.png");
}

StoredPng whole_map(const std::vector<std::string>& more = {}) { return whole("-o", more); }

// The cells' pixels of the whole picture, cell_px a cell, against the part.
void expect_part_of(const StoredPng& whole, const StoredPng& part, int col, int row, int cols, int rows, int cell_px,
                    const std::string& what)
{
    // The size checks stop the test before the pixel loop when the part has the wrong size. For
    // region 10,20,30x5 at 8 pixels a cell, the part is 240 x 40, and its pixel 0,0 is compared
    // with the whole's 80,160.
    ASSERT_TRUE(part.readable) << what;
    ASSERT_EQ(part.width_px, cols * cell_px) << what;
    ASSERT_EQ(part.height_px, rows * cell_px) << what;
    // Equal indices only mean equal colours when both pictures share the palette.
    EXPECT_EQ(part.palette, whole.palette) << what;
    // Mismatches are counted rather than reported per pixel, so a wrong part gives one failure.
    int wrong = 0;
    for (int y = 0; y < part.height_px; ++y)
        for (int x = 0; x < part.width_px; ++x)
            wrong += part.at(x, y) != whole.at(col * cell_px + x, row * cell_px + y);
    EXPECT_EQ(wrong, 0) << what;
}

TEST_F(ExportOptionsCommand, ARegionAndAViewArePixelForPixelTheWholeMapsCells)
{
    // Both whole pictures are made once, from the same state that every case's run reads.
    const StoredPng map = whole_map();
    const StoredPng overview = whole("--overview");
    struct Case {
        std::vector<std::string> option;
        int col, row, cols, rows; // the cells the part must be
    };
    // A view is a 40 x 24 window centred on its cell and kept on the map. 300,50 gives 300 - 20 =
    // 280 and 50 - 12 = 38. 511,101 would start at 491,89 and is pulled back to 512 - 40 = 472 and
    // 102 - 24 = 78.
    const Case cases[] = {
        {{"--region", "10,20,30x5"}, 10, 20, 30, 5},
        {{"--region", "0,0,512x102"}, 0, 0, 512, 102},
        {{"--region", "511,101,1x1"}, 511, 101, 1, 1},
        {{"--view", "300,50"}, 280, 38, 40, 24},  // the cell at the view's centre
        {{"--view", "0,0"}, 0, 0, 40, 24},        // clamped at the top left
        {{"--view", "511,101"}, 472, 78, 40, 24}, // and at the bottom right
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"-q", "-o", "part.png", "--overview", "part-overview.png"};
        arguments.insert(arguments.end(), c.option.begin(), c.option.end());
        const ProgramRun run = run_program(program, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string what = c.option[0] + " " + c.option[1];
        // One run writes both parts, so each case is checked at eight pixels a cell for the map
        // and at one for the overview.
        expect_part_of(map, read_png("part.png"), c.col, c.row, c.cols, c.rows, 8, what);
        expect_part_of(overview, read_png("part-overview.png"), c.col, c.row, c.cols, c.rows, 1, what + " overview");
    }
}

TEST_F(ExportOptionsCommand, AScaledRegionIsTheScaledWholeMapsCells)
{
    // Both pictures use scale 3, so a cell is 3 x 8 = 24 pixels and region 100,40,7x9 comes out
    // 168 x 216.
    const StoredPng map = whole_map({"--scale", "3"});
    const ProgramRun run = run_program(program, {"-q", "--scale", "3", "--region", "100,40,7x9", "-o", "part.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    expect_part_of(map, read_png("part.png"), 100, 40, 7, 9, 24, "scale 3");
}

// A map smaller than the window, as --map-size makes it, is shown whole.
TEST_F(ExportOptionsCommand, AViewOfASmallMapIsTheWholeMap)
{
    // Both runs take the same --map-at and --map-size. A 30 x 10 map is narrower and shorter than
    // the 40 x 24 window, so view 3,3 gives the whole map from cell 0,0.
    const StoredPng map = whole_map({"--map-at", "0x10C13", "--map-size", "30x10"});
    const ProgramRun run =
        run_program(program, {"-q", "--map-at", "0x10C13", "--map-size", "30x10", "--view", "3,3", "-o", "v.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    expect_part_of(map, read_png("v.png"), 0, 0, 30, 10, 8, "small map");
}

// The colours each palette file holds, as its format gives them.
std::vector<RgbColour> colours_in(const std::string& path)
{
    std::vector<RgbColour> colours;
    const std::string text = file_text(path);
    // .act holds bare three-byte colours; the i + 2 bound drops a last one or two bytes that make
    // no whole colour, so 768 bytes give 256 colours.
    if (path.ends_with(".act")) {
        for (std::size_t i = 0; i + 2 < text.size(); i += 3)
            colours.push_back({static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(text[i + 1]),
                               static_cast<std::uint8_t>(text[i + 2])});
        return colours;
    }
    std::istringstream lines(text);
    std::string line;
    // .gpl begins with four lines (the format line, Name, Columns and #), as checked below; the
    // other text format, .pal, begins with three (JASC-PAL, 0100 and the count).
    const int header_lines = path.ends_with(".gpl") ? 4 : 3;
    for (int i = 0; i < header_lines; ++i) std::getline(lines, line);
    // Reading stops at the first text that is not three numbers, so a broken file yields fewer
    // colours and the comparison fails.
    for (unsigned r, g, b; lines >> r >> g >> b;) {
        colours.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
        std::getline(lines, line); // the colour's name, or the line's end
    }
    return colours;
}

TEST_F(ExportOptionsCommand, EachPaletteFormatHoldsThe256ColoursOfThePictures)
{
    const std::vector<RgbColour> shown = whole_map().palette;
    ASSERT_EQ(shown.size(), 256u);
    // Colours are packed as 24-bit numbers into a set to count the distinct ones; with too few, a
    // palette in the wrong order could still match.
    ASSERT_GT(std::set<std::uint32_t>([&] {
                  std::set<std::uint32_t> distinct;
                  for (const RgbColour& c : shown) distinct.insert(c.red << 16 | c.green << 8 | c.blue);
                  return distinct;
              }())
                  .size(),
              200u)
        << "the fixture's colours are not as varied as intended";
    // Without -q the run names the file and its colour count on standard output.
    const ProgramRun run = run_program(program, {"--palette", "p.gpl"});
    EXPECT_EQ(run.out, "p.gpl: 256 colours\n");
    // The format follows the name's ending: p.PNG, with a capital ending, and p, with none, are
    // read as PNG pictures, and the others as text or bytes.
    for (const char* name : {"p.gpl", "p.pal", "p.act", "p.PNG", "p"}) {
        const ProgramRun each = run_program(program, {"-q", "--palette", name});
        ASSERT_EQ(each.status, 0) << name << ": " << each.err;
        const std::string path = name;
        if (path == "p.PNG" || path == "p")
            EXPECT_EQ(read_png(path).palette, shown) << name;
        else
            EXPECT_EQ(colours_in(path), shown) << name;
    }
    const std::string gpl = file_text("p.gpl");
    EXPECT_TRUE(gpl.starts_with("GIMP Palette\nName: parvane\nColumns: 16\n#\n")) << gpl.substr(0, 60);
    EXPECT_NE(gpl.find("\tIndex 255\n"), std::string::npos);
    EXPECT_TRUE(file_text("p.pal").starts_with("JASC-PAL\r\n0100\r\n256\r\n"));
    const std::string pal = file_text("p.pal");
    // Three header lines and 256 colour lines each end in \r\n, which makes 259 line feeds.
    EXPECT_EQ(std::count(pal.begin(), pal.end(), '\n'), 259);
    // 256 colours at three bytes each.
    EXPECT_EQ(file_bytes("p.act").size(), 768u);
}

// Colour 0 is transparent in every picture, and no other colour, though it be as black.
TEST_F(ExportOptionsCommand, TransparentMakesColourZeroAloneTransparentInEveryPicture)
{
    SaveState state = coloured_state();
    // Colours 0 and 9 are both black, so a picture that made a colour transparent, instead of
    // index 0, would clear index 9's pixels as well.
    state.colours[0] = 0;
    state.colours[9] = 0; // a second black, which a colour key would hide too
    write_file("som.zs4", state.bytes());
    const ProgramRun run = run_program(program, {"-q", "--transparent", "-o", "m.png", "--tiles", "t.png", "--palette",
                                                 "p.png", "--overview", "o.png", "--tmx", "w.tmx"});
    ASSERT_EQ(run.status, 0) << run.err;
    // This run writes the .tmj map with its sheet w.tiles.png, replacing the sheet from the .tmx
    // run, so the sheet checked below comes from this run.
    const ProgramRun sheet = run_program(program, {"-q", "--transparent", "--tmj", "w.tmj"});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    for (const char* name : {"m.png", "t.png", "p.png", "o.png", "w.tiles.png"}) {
        const StoredPng png = read_png(name);
        ASSERT_TRUE(png.readable) << name;
        // A single alpha entry covers index 0 only; indices past the entries stay opaque.
        EXPECT_EQ(png.palette_alpha, std::vector<std::uint8_t>{0}) << name;
        EXPECT_EQ(png.palette[9], png.palette[0]) << name;
        const RgbaPng drawn = read_png_rgba(name);
        int wrong = 0, transparent = 0;
        for (int y = 0; y < png.height_px; ++y)
            for (int x = 0; x < png.width_px; ++x) {
                // Decoded pixels must be fully clear exactly where the index is 0 and fully opaque
                // elsewhere; a partial alpha also counts as wrong.
                const bool clear = drawn.at(x, y)[3] == 0;
                transparent += clear;
                wrong += clear != (png.at(x, y) == 0) || (drawn.at(x, y)[3] != 0 && drawn.at(x, y)[3] != 255);
            }
        EXPECT_EQ(wrong, 0) << name;
        // coloured_state puts colour-0 pixels in every tile, so every picture must have some clear
        // pixels.
        EXPECT_GT(transparent, 0) << name;
    }
    // The Tiled map file names no transparent colour; the transparency is only in the sheet's
    // palette.
    EXPECT_EQ(file_text("w.tmx").find("trans"), std::string::npos);
    // Without the option nothing is transparent.
    EXPECT_TRUE(whole_map().palette_alpha.empty());
}

TEST_F(ExportOptionsCommand, ChangesListsTheCellsThatDifferAndCountsWhatChanged)
{
    SaveState old_state = coloured_state();
    SaveState state = old_state;
    // The expected lines read the changed cells at map[512 * row + col], at row 0 column 5, row 3
    // column 0 and row 101 column 511, so set_cell is given the row before the column.
    state.set_cell(0, 5, static_cast<std::uint8_t>(old_state.map[5] + 1));
    state.set_cell(3, 0, 200);
    state.set_cell(101, 511, 7);
    // One pixel of one tile changes, which the summary counts as 1 tile image.
    state.vram[128 * 4 + 2 * 10 + 1] ^= 0x11; // a pixel of tile 4
    state.colours[0] ^= 0x1f;                 // the backdrop's word, which no screen shows
    // Of the three colours changed, only 17 and 255 count, so the summary says 2 colours.
    state.colours[17] ^= 0x3e0;
    state.colours[255] ^= 0x7c00;
    write_file("old.zs4", old_state.bytes());
    write_file("som.zs4", state.bytes());
    const auto line = [](int col, int row, int old_tile, int new_tile) {
        return std::to_string(col) + "," + std::to_string(row) + "," + std::to_string(old_tile) + "," +
               std::to_string(new_tile) + "\n";
    };
    // Without -q the summary line goes to standard output. The CSV lists the changed cells in row
    // order: row 0, then row 3, then row 101.
    const ProgramRun run = run_program(program, {"--since", "old.zs4", "--changes", "c.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "c.csv: 3 cells, 1 tile image and 2 colours changed\n");
    EXPECT_EQ(run.err, "");
    // These make sure the new tiles differ from the old ones; otherwise the cells would not be
    // listed.
    ASSERT_NE(old_state.map[512 * 3], 200);
    ASSERT_NE(old_state.map[512 * 101 + 511], 7);
    EXPECT_EQ(file_text("c.csv"), "column,row,old,new\n" + line(5, 0, old_state.map[5], old_state.map[5] + 1) +
                                      line(0, 3, old_state.map[512 * 3], 200) +
                                      line(511, 101, old_state.map[512 * 101 + 511], 7));
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./old.zs4", "./c.csv"}));

    // The same bytes: only the header, and status 0.
    const ProgramRun same = run_program(program, {"--since", "som.zs4", "--changes", "same.csv", "som.zs4"});
    // Comparing the state with itself lists no cells, and the summary keeps the plural wording for
    // 0.
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "same.csv: 0 cells, 0 tile images and 0 colours changed\n");
    EXPECT_EQ(file_text("same.csv"), "column,row,old,new\n");

    // A short old state reads as 0 past its end, and is said as the state is.
    SaveState short_state = old_state;
    // The short state ends where row 101 of the map would start, at 512 tiles a row, so every cell
    // of that row reads 0 in the old state.
    short_state.length = map_offset + 512 * 101;
    write_file("short.zs4", short_state.bytes());
    const ProgramRun shorter = run_program(program, {"-q", "--since", "short.zs4", "--changes", "s.csv"});
    EXPECT_EQ(shorter.status, 0);
    EXPECT_EQ(shorter.out, "");
    // -q silences the summary but not the warning about the short state.
    EXPECT_EQ(shorter.err,
              "parvane-export: short.zs4: 79360 bytes short of a save state; the rest shows as colour 0\n");
    // A cell of row 101 is listed only where the new state's tile is not 0, since an old 0 that
    // stays 0 is no change.
    std::size_t nonzero_last_row = 0;
    for (int c = 0; c < 512; ++c) nonzero_last_row += state.map[512 * 101 + c] != 0;
    std::istringstream lines(file_text("s.csv"));
    std::size_t last_row_lines = 0;
    // ",101,0," matches only a line whose row is 101 and whose old tile is 0, because the column
    // field has no comma before it and the new tile has none after it.
    for (std::string l; std::getline(lines, l);) last_row_lines += l.find(",101,0,") != std::string::npos;
    EXPECT_EQ(last_row_lines, nonzero_last_row);
}

// Each command line of the new options: its status, its messages and the files it leaves.
TEST_F(ExportOptionsCommand, CommandLinesOfTheNewOptions)
{
    // The old state equals the new one, so every --changes case reports no change.
    write_file("old.zs4", coloured_state().bytes());
    std::filesystem::create_directory("maps");
    const std::set<std::string> start{"./som.zs4", "./old.zs4", "./maps"};
    // Each case expects its own outputs plus what the folder starts with.
    const auto with = [&](std::set<std::string> more) {
        more.insert(start.begin(), start.end());
        return more;
    };
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out, err;
        std::set<std::string> files;
    };
    const std::string usage = "parvane-export: ";
    // Scale 2 makes the sheet 256 x 256 instead of 128 x 128. View 10,10 gives a 40 x 24 window. A
    // map alone is 4096 x 816 pixels, 512 x 8 by 102 x 8. '--changes -' puts the CSV on standard
    // output and the summary on standard error. --plane makes the map 128 x 128 cells, so rows 100
    // to 129 do not fit. Every failing case leaves the folder as it started.
    const Case cases[] = {
        {{"--tmx", "w.tmx"},
         0,
         "w.tmx: 512 x 102 cells, tile sheet w.tiles.png\nw.tiles.png: 128 x 128\n",
         "",
         with({"./w.tmx", "./w.tiles.png"})},
        {{"--tmx", "w.tmx", "--tmj", "w.tmj", "--scale", "2"},
         0,
         "w.tmx: 512 x 102 cells, tile sheet w.tiles.png\nw.tmj: 512 x 102 cells, tile sheet w.tiles.png\n"
         "w.tiles.png: 256 x 256\n",
         "",
         with({"./w.tmx", "./w.tmj", "./w.tiles.png"})},
        {{"--tmj", "maps/w.tmj", "--tiles", "sheet.png", "--view", "10,10"},
         0,
         "sheet.png: 128 x 128\nmaps/w.tmj: 40 x 24 cells, tile sheet sheet.png\n",
         "",
         with({"./maps/w.tmj", "./sheet.png"})},
        {{"-q", "--region", "1,2,3x4", "-o", "m.png", "--palette", "p.act"}, 0, "", "", with({"./m.png", "./p.act"})},
        {{"--transparent"}, 0, "map.png: 4096 x 816\n", "", with({"./map.png"})},
        {{"--since", "old.zs4", "--changes", "c.csv"},
         0,
         "c.csv: 0 cells, 0 tile images and 0 colours changed\n",
         "",
         with({"./c.csv"})},
        {{"--since", "old.zs4", "--changes", "-"},
         0,
         "column,row,old,new\n",
         "standard output: 0 cells, 0 tile images and 0 colours changed\n",
         start},
        {{"--tmx", "-"},
         2,
         "",
         usage + "a Tiled map is not written to standard output; its tile sheet needs a folder\n" + usage_hint,
         start},
        {{"--tmj", "w.tmj", "--tiles", "-"},
         2,
         "",
         usage + "a Tiled map's tile sheet is not written to standard output; it needs a name\n" + usage_hint,
         start},
        {{"--tmx", "w.tmx", "-o", "w.tiles.png"},
         2,
         "",
         usage + "the same output given twice ('w.tiles.png' and 'w.tiles.png')\n" + usage_hint,
         start},
        {{"--region", "500,0,40x24"},
         2,
         "",
         usage + "region 500,0,40x24 is not wholly on the map (the map is 512 x 102 cells)\n" + usage_hint,
         start},
        {{"--plane", "--region", "0,100,128x30", "-o", "m.png"},
         2,
         "",
         usage + "region 0,100,128x30 is not wholly on the map (the map is 128 x 128 cells)\n" + usage_hint,
         start},
        {{"--view", "512,0"},
         2,
         "",
         usage + "cell 512,0 is not on the map (the map is 512 x 102 cells)\n" + usage_hint,
         start},
        {{"--region", "1,2,0x4"},
         2,
         "",
         usage + "invalid region '1,2,0x4' (COL,ROW,COLSxROWS, as 10,4,40x24)\n" + usage_hint,
         start},
        {{"--region", "-1,2,3x4"},
         2,
         "",
         usage + "invalid region '-1,2,3x4' (COL,ROW,COLSxROWS, as 10,4,40x24)\n" + usage_hint,
         start},
        {{"--view", "10"}, 2, "", usage + "invalid view '10' (COL,ROW of a cell, as 300,50)\n" + usage_hint, start},
        {{"--view", "1,1", "--region", "1,1,1x1"},
         2,
         "",
         usage + "a region given twice (by '--region' or '--view')\n" + usage_hint,
         start},
        {{"--palette", "p.bmp"},
         2,
         "",
         usage + "unknown palette format '.bmp' (.png, .gpl, .pal or .act)\n" + usage_hint,
         start},
        {{"--since", "old.zs4"}, 2, "", usage + "option '--since' needs '--changes'\n" + usage_hint, start},
        {{"--changes", "c.csv"}, 2, "", usage + "option '--changes' needs '--since'\n" + usage_hint, start},
        {{"--transparent=yes"}, 2, "", usage + "option '--transparent' takes no value\n" + usage_hint, start},
        {{"--since", "missing.zs4", "--changes", "c.csv"},
         1,
         "",
         usage + "missing.zs4: No such file or directory\n",
         start},
        {{"--since", "old.zs4", "--changes", "old.zs4"},
         1,
         "",
         usage + "old.zs4: is the save state itself; it is never overwritten\n",
         start},
        {{"--tmx", "nowhere/w.tmx"}, 1, "", usage + "nowhere/w.tmx: No such file or directory\n", start},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_program(program, c.arguments);
        std::string what;
        for (const std::string& argument : c.arguments) what += argument + " ";
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.out, c.out) << what;
        EXPECT_EQ(run.err, c.err) << what;
        EXPECT_EQ(folder_contents(), c.files) << what;
        // The case's outputs are removed before the next case, so each starts from the same
        // folder; nothing named in start is removed.
        for (const std::string& name : folder_contents())
            if (!start.contains(name)) std::filesystem::remove(name);
    }
}

// The sheet is named from the map's folder, whichever folder the run is in.
TEST_F(ExportOptionsCommand, TheTiledMapNamesItsSheetFromItsOwnFolder)
{
    std::filesystem::create_directories("a/b");
    // The .tmx is in a/b, and the .tmj and the sheet are in a, so each map names the sheet
    // relative to its own folder.
    const ProgramRun run =
        run_program(program, {"-q", "--tmx", "a/b/w.tmx", "--tiles", "a/sheet & co.png", "--tmj", "a/w.tmj"});
    ASSERT_EQ(run.status, 0) << run.err;
    // XML escapes the & and JSON does not, so the same name is written two ways.
    EXPECT_NE(file_text("a/b/w.tmx").find("<image source=\"../sheet &amp; co.png\" width=\"128\" height=\"128\"/>"),
              std::string::npos);
    EXPECT_NE(file_text("a/w.tmj").find("\"image\":\"sheet & co.png\""), std::string::npos);
    // Without --tiles the sheet is named from the map, as w.tiles.png, and written beside it in
    // a/b.
    const ProgramRun implicit = run_program(program, {"-q", "--tmx", "a/b/w.tmx"});
    ASSERT_EQ(implicit.status, 0) << implicit.err;
    EXPECT_NE(file_text("a/b/w.tmx").find("<image source=\"w.tiles.png\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists("a/b/w.tiles.png"));
}
} // namespace
