/*
 * Maps each find or screen key to its action by an exact match on the key's text.
 */
#include "core/find_keys.h"

#include "core/help_wait.h"
#include "core/tile_mark.h"
#include "core/tile_page_wait.h"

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
    else if (key == "t")
        show_tile_page();
    else if (key == "?")
        show_help();
    else
        return false;
    // Every matched key ends here, and an unmatched one has already returned false.
    return true;
}
