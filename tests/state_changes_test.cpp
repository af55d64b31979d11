/*
 * Tests compare_states on a small 5 by 3 state, changed in one way per case. It reports changed
 * cells in reading order as column, row, old tile and new tile. It counts each changed tile once,
 * however many of its pixels differ, and counts changed colours from 1 to 255 only. A state
 * holding fewer entries is compared as if the missing ones were 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "import/state_changes.h"

namespace {
// A 5 x 3 map whose cells, tiles and colours all differ.
ShownState small_state()
{
    ShownState state;
    state.map_cols = 5;
    state.map_rows = 3;
    // Cell n holds tile n × 3, from 0 to 42, so every cell differs from every other.
    for (int cell = 0; cell < 15; ++cell) state.cell_tiles.push_back(static_cast<std::uint8_t>(cell * 3));
    for (int i = 0; i < tile_count * tile_pixels; ++i) state.tile_images.push_back(static_cast<std::uint8_t>(i % 251));
    for (int c = 0; c < 256; ++c)
        state.colours[c] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                            static_cast<std::uint8_t>(c * 7)};
    return state;
}

TEST(StateChanges, CellsInReadingOrderTileImagesAndColoursOneTo255)
{
    struct Case {
        std::string what;
        std::function<void(ShownState&)> change;
        StateChanges wanted;
    };
    const Case cases[] = {
        {"nothing", [](ShownState&) {}, {}},
        {"one cell", [](ShownState& s) { s.cell_tiles[7] = 99; }, {{{2, 1, 21, 99}}, 0, 0}},
        {"cells out of order, the first and the last",
         [](ShownState& s) {
             s.cell_tiles[14] = 1;
             s.cell_tiles[0] = 2;
             s.cell_tiles[5] = 255;
         },
         {{{0, 0, 0, 2}, {0, 1, 15, 255}, {4, 2, 42, 1}}, 0, 0}},
        {"one pixel of tile 0 and the last of tile 255",
         [](ShownState& s) {
             s.tile_images[3] ^= 1;
             s.tile_images[tile_count * tile_pixels - 1] ^= 1;
         },
         {{}, 2, 0}},
        {"two pixels of one tile count once",
         [](ShownState& s) {
             // 64 × 9 and 64 × 9 + 63 are the first and last pixel of tile 9 at 64 pixels a tile,
             // so tile 9 counts once.
             s.tile_images[64 * 9] ^= 1;
             s.tile_images[64 * 9 + 63] ^= 1;
         },
         {{}, 1, 0}},
        {"colours 1 and 255, one component each",
         [](ShownState& s) {
             s.colours[1][0] ^= 1;
             s.colours[255][2] ^= 1;
         },
         {{}, 0, 2}},
        {"colour 0 is the backdrop and not counted",
         [](ShownState& s) {
             s.colours[0] = {9, 9, 9};
         },
         {}},
        {"a cell, a tile and a colour",
         [](ShownState& s) {
             s.cell_tiles[1] = 0;
             s.tile_images[100] ^= 2;
             s.colours[17][1] ^= 4;
         },
         {{{1, 0, 3, 0}}, 1, 1}},
    };
    for (const Case& c : cases) {
        ShownState changed = small_state();
        c.change(changed);
        // The unchanged state is the old one and the changed copy the new, so each wanted cell
        // lists the original tile first.
        const StateChanges got = compare_states(small_state(), changed);
        EXPECT_EQ(got.cells, c.wanted.cells) << c.what;
        EXPECT_EQ(got.tile_images, c.wanted.tile_images) << c.what;
        EXPECT_EQ(got.colours, c.wanted.colours) << c.what;
    }
}

// A state read short holds fewer entries: those missing are 0, as its file reads.
TEST(StateChanges, MissingEntriesAreZero)
{
    ShownState old_state = small_state();
    old_state.cell_tiles.resize(6);
    old_state.tile_images.clear();
    const ShownState new_state = small_state();
    const StateChanges got = compare_states(old_state, new_state);
    std::vector<ChangedCell> wanted;
    for (int cell = 6; cell < 15; ++cell)
        wanted.push_back({cell % 5, cell / 5, 0, static_cast<std::uint8_t>(cell * 3)});
    EXPECT_EQ(got.cells, wanted);
    EXPECT_EQ(got.tile_images, tile_count); // every tile holds a pixel other than 0
    EXPECT_EQ(got.colours, 0);
}
} // namespace
