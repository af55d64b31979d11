#include "core/window_title.h"
#include "platform/printable_name.h"

std::string window_title(std::string_view state_path)
{
    const std::size_t slash = state_path.rfind('/');
    // A name that ends in a slash has no file part; it shows as given.
    const std::string_view name =
        slash == std::string_view::npos || slash + 1 == state_path.size() ? state_path : state_path.substr(slash + 1);
    return "Parvane - " + printable_name(name);
}
