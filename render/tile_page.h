#pragma once
// The tile page: the 256 tiles as a 16 x 16 sheet and the 256 colours as squares beside
// it, each on a 9-pixel pitch so that a pixel of colour 0 parts them, with a frame on the
// gap pixels around the chosen tile.
#include <cstdint>
#include <optional>
#include <string>

#include "core/pointer_readout.h"

// The tile or colour whose 8 x 8 pixels hold a screen pixel; none on a gap or elsewhere.
std::optional<std::uint8_t> tile_at_page_pixel(int x, int y);
std::optional<std::uint8_t> colour_at_page_pixel(int x, int y);

// The chosen tile after an extended key: the arrows by one without wrapping, PgUp and
// PgDn by 4 rows, Home and End to the row's ends; other keys leave it.
std::uint8_t moved_page_cursor(std::uint8_t cursor, std::uint8_t scan_code);

// "Tile 58 (0x3A): 1234 cells"
std::string tile_cells_text(std::uint8_t tile, std::int32_t cells);
// "Colour 17: 0x1E2B = #598A39"
std::string colour_text(const ColourReadout& colour);

// The whole page on colour 0, the status row left blank.
void draw_tile_page(std::uint8_t cursor);
// The frame from one tile to another.
void move_page_cursor(std::uint8_t from, std::uint8_t to);
