#pragma once
// What a save changed, as the screen shows it: the cells whose tile number differs, the
// tiles whose image differs and the colours 1 to 255 that differ. Colour 0 is the
// backdrop, which every save may set anew. Pure, for the viewer's reload and the export.
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int tile_count = 256;
inline constexpr int tile_pixels = 64;

// One state as it is shown: the same map layout on both sides of a comparison.
struct ShownState {
    std::int16_t map_cols = 0;
    std::int16_t map_rows = 0;
    std::vector<std::uint8_t> cell_tiles;                   // the tile number of each cell, row after row
    std::vector<std::uint8_t> tile_images;                  // 256 tiles of 64 colour indices, row after row
    std::array<std::array<std::uint8_t, 3>, 256> colours{}; // red, green, blue as shown
};

struct ChangedCell {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::uint8_t old_tile = 0;
    std::uint8_t new_tile = 0;
    bool operator==(const ChangedCell&) const = default;
};

struct StateChanges {
    std::vector<ChangedCell> cells; // in reading order: row by row, left to right
    int tile_images = 0;            // tiles whose image changed
    int colours = 0;                // colours 1 to 255 that changed
    bool operator==(const StateChanges&) const = default;
};

// The states must share their map's size; cells past the shorter list count as tile 0.
StateChanges compare_states(const ShownState& old_state, const ShownState& new_state);
