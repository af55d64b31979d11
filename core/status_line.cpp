#include "core/status_line.h"

#include <string>

#include "import/colour_import.h"
#include "platform/text_output.h"

namespace {
constexpr std::size_t status_columns = 39;
} // namespace

void status_line(std::string_view message)
{
    set_text_colour(text_colour);
    locate_text(25, 1);
    const std::string_view shown = message.substr(0, status_columns);
    print_text(shown, false);
    print_text(std::string(status_columns - shown.size(), ' '), false);
}
