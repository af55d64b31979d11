#pragma once
// The view as it must look, worked out from the map and the tiles without the renderer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/overview_layout.h"
#include "tests/save_state_fixture.h"

// A save state whose tiles and map cells all differ, so a misplaced cell shows.
SaveState patterned_save_state();

// The 320 x 192 view at a position: map cells as tile pixels, cells off the map 0. At a
// cell size s, pixel (x, y) of a cell is the tile's pixel (x * 8 / s, y * 8 / s).
std::vector<std::uint8_t> expected_view(std::int16_t top_row, std::int16_t left_col, int cell_size = 8);

// The view with the marks over it, as they stand at the cell size: the grid's dots on each
// cell's last column and row at even places (none at 2), then the marked tile's cells and
// the listed cells with their border pixels in text_colour.
std::vector<std::uint8_t> expected_marked_view(int top_row, int left_col, std::optional<int> mark, bool grid,
                                               int cell_size = 8, const std::vector<MapCell>& outlined = {});

// The 320 x 200 overview at the start position: map columns 96..415 on screen rows 45..146,
// each cell of the map (row after row, a byte a cell) in its tile's colour, the marked
// tile's cells and the listed ones in text_colour, the start view's frame over them.
std::vector<std::uint8_t> expected_overview(const std::uint8_t* map, std::optional<int> mark,
                                            const std::vector<MapCell>& outlined = {});
// Whether screen pixel (x, y) is on the start view's frame that the overview draws.
bool on_start_view_frame(int x, int y);

// "same" or where the pictures first differ, so a failure names one pixel, not 61,440.
std::string picture_difference(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& wanted);

// The tile of a state's map cell, and how many of its cells hold a tile.
int state_tile(const SaveState& state, MapCell cell);
int state_count(const SaveState& state, int tile);

// The characters drawn in columns first..last of a text row, read back from the pixels
// by their glyphs; '?' where no glyph matches.
std::string screen_text(int row, int first = 1, int last = 40);

// The view rows 0..191 of the screen as they are now.
std::vector<std::uint8_t> screen_view();
