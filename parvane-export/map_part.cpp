/*
 * Reads the values of --region and --view into a MapPart, places that part on the map once the
 * map's size is known, and cuts the placed cells out of a picture. Parsing accepts only plain
 * decimal numbers up to 32767. It returns an empty string on success or the whole usage error, and
 * it changes the MapPart only when it succeeds. place_part turns a part into a CellRect on the
 * map, centring a view through origin_centring and clipping it to the map. cut_cells copies that
 * rectangle row by row.
 */
#include "parvane-export/map_part.h"

#include <algorithm>
#include <cstring>

#include "core/view_place.h"

namespace {
constexpr std::int32_t largest_number = 32767; // a map's longest side

// A plain decimal number up to the map's longest side: no sign, no space, no hex.
bool read_number(std::string_view text, std::int32_t& number)
{
    // Six or more digits can never be 32767 or less. Capping the length also keeps value * 10 far
    // from the int32 limit.
    if (text.empty() || text.size() > 5) return false;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // A five-digit value such as 40000 passes the length test but is rejected here.
    if (value > largest_number) return false;
    number = value;
    return true;
}

// "A,B" into its two numbers.
bool read_pair(std::string_view text, std::int32_t& first, std::int32_t& second)
{
    // The text is split at the first comma. A later comma stays in the second half, where
    // read_number rejects it, so "1,2,3" fails.
    const std::size_t comma = text.find(',');
    return comma != std::string_view::npos && read_number(text.substr(0, comma), first) &&
           read_number(text.substr(comma + 1), second);
}

std::string size_words(std::int32_t cols, std::int32_t rows)
{
    return std::to_string(cols) + " x " + std::to_string(rows) + " cells";
}
} // namespace

std::string read_region(std::string_view text, MapPart& part)
{
    const std::string error = "invalid region '" + std::string(text) + "' (COL,ROW,COLSxROWS, as 10,4,40x24)";
    // Without any comma, npos + 1 wraps to 0 and this search finds nothing either. The next line
    // rejects both cases.
    const std::size_t second_comma = text.find(',', text.find(',') + 1);
    if (text.find(',') == std::string_view::npos || second_comma == std::string_view::npos) return error;
    CellRect region;
    // For "10,4,40x24", the second comma is at index 4, so "10,4" gives the corner and "40x24"
    // gives the size.
    if (!read_pair(text.substr(0, second_comma), region.col, region.row)) return error;
    const std::string_view size = text.substr(second_comma + 1);
    const std::size_t x = size.find('x');
    // A zero side is rejected here. Whether the region fits is checked only in place_part, because
    // the map's size is not yet known when the arguments are read.
    if (x == std::string_view::npos || !read_number(size.substr(0, x), region.cols) ||
        !read_number(size.substr(x + 1), region.rows) || region.cols == 0 || region.rows == 0)
        return error;
    part.kind = PartKind::region;
    part.region = region;
    return "";
}

std::string read_view(std::string_view text, MapPart& part)
{
    std::int32_t col = 0, row = 0;
    // Any cell is accepted here; a cell off the map is caught by place_part.
    if (!read_pair(text, col, row)) return "invalid view '" + std::string(text) + "' (COL,ROW of a cell, as 300,50)";
    part.kind = PartKind::view;
    part.col = col;
    part.row = row;
    return "";
}

std::string place_part(const MapPart& part, std::int32_t map_cols, std::int32_t map_rows, CellRect& placed)
{
    const std::string map_words = "the map is " + size_words(map_cols, map_rows);
    switch (part.kind) {
    case PartKind::whole: placed = {0, 0, map_cols, map_rows}; return "";
    case PartKind::region: {
        const CellRect& r = part.region;
        // Each value is at most 32767, so these int32 sums cannot overflow. For example, region
        // 10,4,40x24 on a 40 x 30 map gives 10 + 40 = 50 > 40, which is the error.
        if (r.col + r.cols > map_cols || r.row + r.rows > map_rows)
            return "region " + std::to_string(r.col) + "," + std::to_string(r.row) + "," + std::to_string(r.cols) +
                   "x" + std::to_string(r.rows) + " is not wholly on the map (" + map_words + ")";
        placed = r;
        return "";
    }
    case PartKind::view: {
        // read_number accepts no sign, so only the upper bounds need testing.
        if (part.col >= map_cols || part.row >= map_rows)
            return "cell " + std::to_string(part.col) + "," + std::to_string(part.row) + " is not on the map (" +
                   map_words + ")";
        // The numbers fit int16 because each is at most 32767.
        const ViewOrigin origin = origin_centring(
            static_cast<std::int16_t>(part.row), static_cast<std::int16_t>(part.col),
            static_cast<std::int16_t>(map_rows), static_cast<std::int16_t>(map_cols), shown_view_rows, shown_view_cols);
        // A map narrower or lower than the window is shown whole on that axis, centred.
        const std::int32_t left = std::max<std::int32_t>(origin.left_col, 0);
        const std::int32_t top = std::max<std::int32_t>(origin.top_row, 0);
        // The part is clipped to the map on each axis. A 30-column map with left 0 gives min(40,
        // 30) = 30 columns.
        placed = {left, top, std::min<std::int32_t>(shown_view_cols, map_cols - left),
                  std::min<std::int32_t>(shown_view_rows, map_rows - top)};
        return "";
    }
    }
    return "";
}

IndexedPicture cut_cells(const IndexedPicture& picture, const CellRect& cells, int cell_px)
{
    // The cells must lie within the picture, as place_part ensures. cell_px is the tile width for
    // the map and 1 for the overview and the tile numbers.
    IndexedPicture part{cells.cols * cell_px, cells.rows * cell_px, {}};
    part.pixels.resize(static_cast<std::size_t>(part.width_px) * static_cast<std::size_t>(part.height_px));
    for (int y = 0; y < part.height_px; ++y)
        std::memcpy(part.pixels.data() + static_cast<std::size_t>(y) * part.width_px,
                    picture.pixels.data() + static_cast<std::size_t>(cells.row * cell_px + y) * picture.width_px +
                        static_cast<std::size_t>(cells.col) * cell_px,
                    static_cast<std::size_t>(part.width_px));
    return part;
}
