/*
 * Holds the help text as fixed lines and draws them on a cleared screen, one line per text row.
 */
#include "render/help_screen.h"

#include <array>
#include <cstdint>

#include "import/colour_import.h"
#include "platform/display.h"
#include "platform/text_output.h"

namespace {
// Twenty-three lines, inside the 24-line limit the header promises; the empty line parts the keys
// from the pointer actions.
constexpr std::array<std::string_view, 23> lines = {
    "Keys - any key goes back",
    "Arrows      scroll; again: faster",
    "PgUp PgDn   page up, down",
    "Home End    page left, right",
    "Space       overview; click: go there",
    "t           tiles; Enter, click: mark",
    "m           mark tile under pointer",
    "M           clear the mark",
    "n N         next, previous marked cell",
    "g           grid on, off",
    "- +         zoom out, in",
    ":           go to a cell",
    "Ctrl+C      copy the place",
    "F1 ?        this help",
    "Esc q       quit; Ctrl+Q, Ctrl+W too",
    "Alt+Enter   full screen; F11 too",
    "",
    "Wheel       scroll 3; Shift: across",
    "Ctrl+wheel  zoom about the pointer",
    "Left drag   move the map",
    "Right click mark the tile clicked",
    "Pointing    title names cell, tile",
    "Overview    click a cell to go there",
};
} // namespace

// The span views the static array, so it stays valid for the program's whole run.
std::span<const std::string_view> help_lines() { return lines; }

void draw_help_screen()
{
    clear_screen();
    set_text_colour(text_colour);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Line i goes to text row i + 1 at column 2, so the last line, index 22, lands on row 23.
        locate_text(static_cast<std::int16_t>(i + 1), 2);
        print_text(lines[i], false);
    }
}
