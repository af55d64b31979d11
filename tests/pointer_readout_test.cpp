/*
 * Checks the text the pointer readout builds for the map view and the overview, how that text
 * joins the window title, and which map cell an overview pixel names.
 */
#include <gtest/gtest.h>

#include "core/pointer_readout.h"
#include "render/overview_layout.h"

namespace {
TEST(PointerReadout, MapViewNamesCellTileOffsetAndColour)
{
    struct Case {
        CellReadout cell;
        ColourReadout colour;
        const char* want;
    };
    // A cell is given row first but printed column first, as 246,44. The tile is printed in
    // decimal and as two upper-case hex digits. The colour is printed as its index, its 16-bit
    // value and the #RRGGBB of the three 8-bit components passed in.
    const Case cases[] = {
        {{44, 246, 58, 0x16509},
         {17, 0x1E2B, 0x59, 0x8A, 0x39},
         "cell 246,44 - tile 58 (0x3A) at 0x16509 - colour 17: 0x1E2B = #598A39"},
        {{0, 0, 0, 0x10C13}, {0, 0, 0, 0, 0}, "cell 0,0 - tile 0 (0x00) at 0x10C13 - colour 0: 0x0000 = #000000"},
        {{101, 511, 255, 0x1D812},
         {255, 0xFFFF, 255, 255, 255},
         "cell 511,101 - tile 255 (0xFF) at 0x1D812 - colour 255: 0xFFFF = #FFFFFF"},
        {{7, 9, 10, 0x11A1C},
         {5, 0x0001, 8, 0, 0},
         "cell 9,7 - tile 10 (0x0A) at 0x11A1C - colour 5: 0x0001 = #080000"},
    };
    for (const Case& c : cases) EXPECT_EQ(map_view_readout(c.cell, c.colour), c.want);
}

TEST(PointerReadout, OverviewNamesCellAndTile)
{
    // The overview readout stops after the tile, with no offset or colour.
    EXPECT_EQ(overview_readout({44, 246, 58, 0x16509}), "cell 246,44 - tile 58 (0x3A)");
    EXPECT_EQ(overview_readout({0, 511, 7, 0}), "cell 511,0 - tile 7 (0x07)");
}

TEST(PointerReadout, TitleIsTheBaseAndTheReadoutAfterIt)
{
    // An empty readout leaves the bare base, with no trailing separator.
    EXPECT_EQ(title_with_readout("Parvane - som.zs4", ""), "Parvane - som.zs4");
    EXPECT_EQ(title_with_readout("Parvane - som.zs4", "cell 1,2 - tile 3 (0x03)"),
              "Parvane - som.zs4 - cell 1,2 - tile 3 (0x03)");
}

TEST(OverviewLayout, PixelsOfThePictureNameCellsAndTheBlankRowsNone)
{
    // The map of 512 x 102 with the view at column 236: columns 96..415 on rows 45..146.
    const OverviewLayout layout{0, 319, 45, 146, 96, 0};
    struct Case {
        int x, y;
        std::optional<MapCell> want;
    };
    const Case cases[] = {
        {0, 45, MapCell{0, 96}},       {319, 45, MapCell{0, 415}},  {0, 146, MapCell{101, 96}},
        {319, 146, MapCell{101, 415}}, {160, 96, MapCell{51, 256}}, {0, 44, std::nullopt},
        {0, 147, std::nullopt},        {100, 0, std::nullopt},      {100, 199, std::nullopt},
        {320, 100, std::nullopt},      {-1, 100, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(overview_cell_at(layout, c.x, c.y), c.want) << c.x << ", " << c.y;
}
} // namespace
