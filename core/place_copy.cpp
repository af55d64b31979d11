#include "core/place_copy.h"

#include <algorithm>
#include <cstdio>

#include "core/pointer_state.h"
#include "core/scroll_model.h"
#include "core/status_note.h"
#include "import/sources.h"
#include "platform/host.h"
#include "platform/pointer_mapping.h"
#include "platform/printable_name.h"
#include "platform/shell_quote.h"

namespace {
// The options that choose the layout's map, each word after a space; none for the usual map.
std::string map_option_words(const SaveStateLayout& layout)
{
    if (layout == SaveStateLayout{}) return "";
    if (layout == plane_layout()) return " --plane";
    char words[64];
    std::snprintf(words, sizeof words, " --map-at 0x%X --map-size %dx%d", static_cast<unsigned>(layout.map.offset),
                  layout.map_cols, layout.map_rows);
    return words;
}

struct Place {
    std::int16_t row, col;
};

// The cell the screen shows under the pointer when it is on the map; else the view's
// centre cell, brought onto the map when the map is smaller than the view.
Place chosen_place()
{
    const ViewGeometry& g = view_geometry;
    const int s = g.cell_size;
    if (pointer.on_picture && pointer.x >= 0 && pointer.y >= 0 && pointer.x < g.view_cols * s &&
        pointer.y < g.view_rows * s) {
        const int row = scroll.drawn_top_row + floor_div(pointer.y, s);
        const int col = scroll.drawn_left_col + floor_div(pointer.x, s);
        if (row >= 0 && row < g.map_rows && col >= 0 && col < g.map_cols)
            return {static_cast<std::int16_t>(row), static_cast<std::int16_t>(col)};
    }
    return {static_cast<std::int16_t>(std::clamp(scroll.top_row + g.view_rows / 2, 0, g.map_rows - 1)),
            static_cast<std::int16_t>(std::clamp(scroll.left_col + g.view_cols / 2, 0, g.map_cols - 1))};
}
} // namespace

std::string place_command(std::int16_t col, std::int16_t row, std::int16_t cell_size, std::string_view state,
                          const SaveStateLayout& layout)
{
    std::string command = "parvane --at " + std::to_string(col) + "," + std::to_string(row);
    if (cell_size != 8) command += " --zoom " + std::to_string(cell_size);
    command += map_option_words(layout);
    // A name that begins with '-' is a name after "--", not an option.
    command += state.starts_with('-') ? " -- " : " ";
    return command + shell_quoted(printable_name(state));
}

void copy_place()
{
    const Place place = chosen_place();
    host_set_clipboard_text(
        place_command(place.col, place.row, view_geometry.cell_size, map_source.name, save_state_layout));
    set_status_note("Copied " + std::to_string(place.col) + "," + std::to_string(place.row));
    show_status_note();
}
