/*
 * Turns the difference between the state shown before a reload and the one shown after into cell
 * marks and a status note. shown_state_now snapshots the map's tile numbers, the tile images and
 * the colour registers. show_changes_since compares a snapshot taken before the new state arrived
 * with one taken now, so the snapshot must come before the blocks are replaced. end_changes drops
 * the marks again.
 */
#include "core/save_changes.h"

#include "core/scroll_model.h"
#include "core/status_note.h"
#include "platform/screen_memory.h"
#include "render/cell_marks.h"
#include "render/tile_image_cache.h"

std::string change_note(const StateChanges& changes)
{
    // Said as a person would say it: "1 cell", never "1 cells".
    if (changes.cells.size() == 1) return "1 cell changed";
    // Cell changes outrank tile or colour changes, so a save that changed both names only its
    // cells.
    if (!changes.cells.empty()) return std::to_string(changes.cells.size()) + " cells changed";
    if (changes.tile_images != 0 || changes.colours != 0) return "Tiles or colours changed";
    return "Saved again, no change";
}

std::bitset<block_bytes> changed_entries(const std::vector<ChangedCell>& cells, std::int16_t map_cols,
                                         std::int16_t entry_bytes)
{
    std::bitset<block_bytes> entries;
    // With map_cols 64 and entry_bytes 2, the cell at row 3, column 5 sets entry (3*64+5)*2 = 394;
    // the mask folds anything above 65535 back into 16 bits.
    for (const ChangedCell& cell : cells) entries.set(((cell.row * map_cols + cell.col) * entry_bytes) & 0xFFFF);
    return entries;
}

ShownState shown_state_now()
{
    const ViewGeometry& g = view_geometry;
    ShownState state;
    state.map_cols = g.map_cols;
    state.map_rows = g.map_rows;
    state.cell_tiles.resize(static_cast<std::size_t>(g.map_cols) * static_cast<std::size_t>(g.map_rows));
    for (std::size_t cell = 0; cell < state.cell_tiles.size(); ++cell)
        state.cell_tiles[cell] = MapBuffer[(cell * static_cast<std::size_t>(g.entry_bytes)) & 0xFFFF];
    state.tile_images.reserve(tile_count * tile_pixels);
    for (int t = 0; t < tile_count; ++t) {
        const TileImage& image = tile_image(t);
        state.tile_images.insert(state.tile_images.end(), image.pixels, image.pixels + tile_pixels);
    }
    for (int c = 0; c < 256; ++c)
        state.colours[c] = {ColourRegisters[c].red, ColourRegisters[c].green, ColourRegisters[c].blue};
    return state;
}

void show_changes_since(const ShownState& before)
{
    const StateChanges changes = compare_states(before, shown_state_now());
    changed_cells.entries = changed_entries(changes.cells, view_geometry.map_cols, view_geometry.entry_bytes);
    // A change to tiles or colours alone gives a note but no marks.
    changed_cells.shown = !changes.cells.empty();
    set_status_note(change_note(changes));
}

void end_changes()
{
    // With no marks up, a user action asks for no full redraw.
    if (!changed_cells.shown) return;
    changed_cells.shown = false;
    RedrawFlags = static_cast<std::int16_t>(RedrawFlags | redraw_full);
}
