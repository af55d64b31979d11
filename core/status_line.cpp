/*
 * Writes fixed-width text on the bottom text row, padding it with blanks so that shorter text
 * wipes what stood there before.
 */
#include "core/status_line.h"

#include <string>

#include "import/colour_import.h"
#include "platform/text_output.h"

namespace {
constexpr std::size_t status_columns = 39;
} // namespace

void status_row_text(std::int16_t column, std::size_t columns, std::string_view text)
{
    set_text_colour(text_colour);
    locate_text(25, column);
    const std::string_view shown = text.substr(0, columns);
    print_text(shown, false);
    // This cannot underflow, since shown was cut to columns.
    print_text(std::string(columns - shown.size(), ' '), false);
}

void status_line(std::string_view message) { status_row_text(1, status_columns, message); }
