#include "core/find_keys.h"

#include "core/tile_mark.h"

namespace {
constexpr char ctrl_q = 0x11, ctrl_w = 0x17;
} // namespace

bool is_quit_key(const Key& key)
{
    return key == "q" || key == std::string(1, ctrl_q) || key == std::string(1, ctrl_w);
}

bool is_help_key(const Key& key) { return key == "?" || key == Key{'\0', static_cast<char>(scan::f1)}; }

bool handle_find_key(const Key& key)
{
    if (key == "m")
        mark_key();
    else if (key == "M")
        clear_tile_mark();
    else if (key == "n")
        go_to_marked_cell(+1);
    else if (key == "N")
        go_to_marked_cell(-1);
    else if (key == "g")
        toggle_grid();
    else
        return false;
    return true;
}
