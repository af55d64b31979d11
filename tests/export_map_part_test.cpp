/*
 * Tests how --region and --view values are read, how the part they name is placed on a map of
 * cells, and how that cell rectangle is cut out of an indexed picture. read_region and read_view
 * fill a MapPart only when they accept the text, and otherwise return an error that quotes it.
 * place_part turns a MapPart and a map size into a CellRect, or refuses it. cut_cells copies the
 * pixels under a CellRect at a given cell size in pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "parvane-export/map_part.h"

namespace {
TEST(MapPart, RegionAndViewValuesAreReadOrRefused)
{
    struct Case {
        std::string text;
        bool region; // read by --region, else by --view
        bool taken;
        MapPart wanted;
    };
    // A region is "col,row,colsxrows" with each number from 0 to 32767 and each size at least 1.
    // Signs, spaces, an upper-case X and trailing text are all refused. A view is exactly
    // "col,row".
    const Case cases[] = {
        {"10,4,40x24", true, true, {PartKind::region, {10, 4, 40, 24}, 0, 0}},
        {"0,0,1x1", true, true, {PartKind::region, {0, 0, 1, 1}, 0, 0}},
        {"32767,32767,32767x32767", true, true, {PartKind::region, {32767, 32767, 32767, 32767}, 0, 0}},
        {"32768,0,1x1", true, false, {}},
        {"1,2,0x4", true, false, {}},
        {"1,2,4x0", true, false, {}},
        {"-1,2,3x4", true, false, {}},
        {"+1,2,3x4", true, false, {}},
        {"1,2,3X4", true, false, {}},
        {"1,2,3x4,", true, false, {}},
        {"1,2", true, false, {}},
        {"1, 2,3x4", true, false, {}},
        {"0x1,2,3x4", true, false, {}},
        {"", true, false, {}},
        {"300,50", false, true, {PartKind::view, {}, 300, 50}},
        {"0,0", false, true, {PartKind::view, {}, 0, 0}},
        {"10", false, false, {}},
        {"10,", false, false, {}},
        {",10", false, false, {}},
        {"1,2,3", false, false, {}},
        {"99999,1", false, false, {}},
    };
    for (const Case& c : cases) {
        MapPart part;
        const std::string error = c.region ? read_region(c.text, part) : read_view(c.text, part);
        EXPECT_EQ(error.empty(), c.taken) << c.text << ": " << error;
        if (c.taken) {
            EXPECT_EQ(part, c.wanted) << c.text;
        } else {
            // A refused value must leave the part untouched, and its error must quote the text.
            EXPECT_EQ(part, MapPart{}) << c.text << " changed the part though refused";
            EXPECT_NE(error.find("'" + c.text + "'"), std::string::npos) << error;
        }
    }
}

TEST(MapPart, APartIsPlacedWhollyOnTheMapOrRefused)
{
    struct Case {
        MapPart part;
        std::int32_t map_cols, map_rows;
        std::string error; // empty: placed
        CellRect placed;
    };
    // A region must lie wholly on the map: 472 + 40 = 512 fits, but 473 + 40 = 513 does not. A
    // view places a 40 x 24 window centred on the cell and pushes it back onto the map. For
    // example, 256,51 gives 236,39, and 511,101 gives 512 - 40 = 472 and 102 - 24 = 78. A map
    // smaller than the window in a direction is shown whole in that direction.
    const Case cases[] = {
        {{}, 512, 102, "", {0, 0, 512, 102}},
        {{PartKind::region, {472, 78, 40, 24}, 0, 0}, 512, 102, "", {472, 78, 40, 24}},
        {{PartKind::region, {473, 78, 40, 24}, 0, 0},
         512,
         102,
         "region 473,78,40x24 is not wholly on the map (the map is 512 x 102 cells)",
         {}},
        {{PartKind::region, {472, 79, 40, 24}, 0, 0},
         512,
         102,
         "region 472,79,40x24 is not wholly on the map (the map is 512 x 102 cells)",
         {}},
        {{PartKind::region, {32767, 0, 32767, 1}, 0, 0},
         512,
         102,
         "region 32767,0,32767x1 is not wholly on the map (the map is 512 x 102 cells)",
         {}},
        {{PartKind::view, {}, 256, 51}, 512, 102, "", {236, 39, 40, 24}},
        {{PartKind::view, {}, 20, 12}, 512, 102, "", {0, 0, 40, 24}},
        {{PartKind::view, {}, 511, 101}, 512, 102, "", {472, 78, 40, 24}},
        {{PartKind::view, {}, 64, 64}, 128, 128, "", {44, 52, 40, 24}},
        {{PartKind::view, {}, 5, 5}, 30, 10, "", {0, 0, 30, 10}},     // smaller than the window both ways
        {{PartKind::view, {}, 100, 5}, 200, 10, "", {80, 0, 40, 10}}, // lower only
        {{PartKind::view, {}, 512, 0}, 512, 102, "cell 512,0 is not on the map (the map is 512 x 102 cells)", {}},
        {{PartKind::view, {}, 0, 102}, 512, 102, "cell 0,102 is not on the map (the map is 512 x 102 cells)", {}},
    };
    for (const Case& c : cases) {
        CellRect placed;
        const std::string error = place_part(c.part, c.map_cols, c.map_rows, placed);
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(placed, c.placed) << placed.col << "," << placed.row << "," << placed.cols << "x" << placed.rows;
        }
    }
}

TEST(MapPart, CutCellsTakesTheRectangleInCellsOfAnySize)
{
    // A 12 x 9 picture whose pixel values are their own indices, so every copied pixel shows where
    // it came from.
    IndexedPicture picture{12, 9, {}};
    for (int i = 0; i < 12 * 9; ++i) picture.pixels.push_back(static_cast<std::uint8_t>(i));
    struct Case {
        CellRect cells;
        int cell_px;
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, 3}, {{1, 2, 3, 1}, 3}, {{11, 8, 1, 1}, 1}, {{2, 1, 8, 6}, 1}, {{0, 0, 2, 1}, 6}};
    for (const Case& c : cases) {
        const IndexedPicture part = cut_cells(picture, c.cells, c.cell_px);
        ASSERT_EQ(part.width_px, c.cells.cols * c.cell_px);
        ASSERT_EQ(part.height_px, c.cells.rows * c.cell_px);
        for (int y = 0; y < part.height_px; ++y)
            for (int x = 0; x < part.width_px; ++x)
                EXPECT_EQ(part.pixels[y * part.width_px + x],
                          picture.pixels[(c.cells.row * c.cell_px + y) * 12 + c.cells.col * c.cell_px + x]);
    }
}
} // namespace
