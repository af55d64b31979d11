#pragma once
// The part of the map an export writes: the whole map, a rectangle of cells
// (--region COL,ROW,COLSxROWS) or the window the viewer shows about a cell
// (--view COL,ROW). Read from the command line first, placed once the map's size is known.
#include <cstdint>
#include <string>
#include <string_view>

#include "parvane-export/png_writer.h"

struct CellRect {
    std::int32_t col = 0, row = 0;   // the top-left cell
    std::int32_t cols = 0, rows = 0; // its size in cells
    bool operator==(const CellRect&) const = default;
};

enum class PartKind { whole, region, view };

struct MapPart {
    PartKind kind = PartKind::whole;
    CellRect region;               // for region
    std::int32_t col = 0, row = 0; // for view: the cell at the view's centre
    bool operator==(const MapPart&) const = default;
};

// The viewer's window in cells, as parvane --at shows it.
inline constexpr std::int16_t shown_view_cols = 40;
inline constexpr std::int16_t shown_view_rows = 24;

// The value of --region: COL,ROW,COLSxROWS in plain decimal, each side at least 1. Empty
// when taken; else the usage error.
std::string read_region(std::string_view text, MapPart& part);
// The value of --view: COL,ROW in plain decimal.
std::string read_view(std::string_view text, MapPart& part);

// Where the part lies on a map of the given size; the usage error when it is not wholly
// on the map (a region past an edge, a view about a cell off the map), else empty.
std::string place_part(const MapPart& part, std::int32_t map_cols, std::int32_t map_rows, CellRect& placed);

// The rectangle of the picture, in cells of cell_px pixels each, as a picture of its own.
IndexedPicture cut_cells(const IndexedPicture& picture, const CellRect& cells, int cell_px);
