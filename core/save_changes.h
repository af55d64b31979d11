#pragma once
// What a save changed, shown in the viewer: the cells whose tile changed outlined in the
// map view and lit in the overview, and a word on the status row, until the user acts.
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "import/state_changes.h"

// "3 cells changed", "1 cell changed", "Tiles or colours changed" or "Saved again, no change".
std::string change_note(const StateChanges& changes);

// The entries in the map block of the changed cells, for a map of map_cols columns whose
// entries are entry_bytes apart; only the low 16 bits address the block.
std::bitset<block_bytes> changed_entries(const std::vector<ChangedCell>& cells, std::int16_t map_cols,
                                         std::int16_t entry_bytes);

// What the viewer shows now: its map's tile numbers, its tile images and its colour registers.
ShownState shown_state_now();

// A new state has taken the place of before: its changed cells are marked and what changed
// is said on the status row. The caller draws the picture again.
void show_changes_since(const ShownState& before);

// The user acted: the changed cells are no longer marked, and a marked tile's outline comes
// back with the next full redraw, which is asked for.
void end_changes();
