#include "core/place_copy.h"

#include <algorithm>
#include <cstdio>

#include "core/pointer_state.h"
#include "core/scroll_model.h"
#include "core/status_note.h"
#include "import/sources.h"
#include "platform/host.h"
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

// The cell the screen shows under the pointer when it is on the map; else the view's
// centre cell, brought onto the map when the map is smaller than the view.
MapCell chosen_place()
{
    if (pointer.on_picture)
        if (const std::optional<MapCell> cell = shown_cell_at(pointer.x, pointer.y)) return *cell;
    const ViewGeometry& g = view_geometry;
    const MapCell centre = view_centre_cell();
    return {static_cast<std::int16_t>(std::clamp<int>(centre.row, 0, g.map_rows - 1)),
            static_cast<std::int16_t>(std::clamp<int>(centre.col, 0, g.map_cols - 1))};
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
    const MapCell place = chosen_place();
    host_set_clipboard_text(
        place_command(place.col, place.row, view_geometry.cell_size, map_source.name, save_state_layout));
    set_status_note("Copied " + std::to_string(place.col) + "," + std::to_string(place.row));
    show_status_note();
}
