/*
 * Compares two shown states cell by cell, then tile by tile, then colour by colour, reading any
 * byte past a list's end as 0. The walk over cells uses the new state's dimensions, so both states
 * must share a map size.
 */
#include "import/state_changes.h"

namespace {
std::uint8_t byte_or_zero(const std::vector<std::uint8_t>& bytes, std::size_t i)
{
    return i < bytes.size() ? bytes[i] : 0;
}
} // namespace

StateChanges compare_states(const ShownState& old_state, const ShownState& new_state)
{
    StateChanges changes;
    const std::int32_t cols = new_state.map_cols;
    // The new state's size sets the walk: for example, 512 by 102 gives 52,224 cells.
    const std::size_t cells = static_cast<std::size_t>(cols) * static_cast<std::size_t>(new_state.map_rows);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::uint8_t before = byte_or_zero(old_state.cell_tiles, cell);
        const std::uint8_t after = byte_or_zero(new_state.cell_tiles, cell);
        if (before != after)
            changes.cells.push_back({static_cast<std::int32_t>(cell % static_cast<std::size_t>(cols)),
                                     static_cast<std::int32_t>(cell / static_cast<std::size_t>(cols)), before, after});
    }
    for (int t = 0; t < tile_count; ++t)
        for (int p = 0; p < tile_pixels; ++p) {
            const auto i = static_cast<std::size_t>(t * tile_pixels + p);
            if (byte_or_zero(old_state.tile_images, i) != byte_or_zero(new_state.tile_images, i)) {
                ++changes.tile_images;
                // One differing pixel is enough, and the break counts each tile at most once.
                break;
            }
        }
    // Colour 0 is skipped because it is the backdrop, which every save may set anew.
    for (int c = 1; c < 256; ++c)
        if (old_state.colours[c] != new_state.colours[c]) ++changes.colours;
    return changes;
}
