#include "core/help_wait.h"

#include "core/pointer_readout.h"
#include "core/pointer_state.h"
#include "core/screen_away.h"
#include "core/state_follow.h"
#include "platform/keyboard.h"
#include "render/help_screen.h"

void show_help()
{
    const MapViewKept kept = leave_map_view();
    draw_help_screen();
    show_title_readout("");
    // As any wait for a key: what was typed before the help came does not end it.
    discard_typed_ahead_keys();
    while (poll_key().empty()) {
        PointerEvent event;
        while (host_next_pointer_event(event)) keep_pointer_place(event);
        // In the new text_colour, should the new palette move it.
        if (reload_if_saved(ShownView::help)) draw_help_screen();
    }
    return_to_map_view(kept);
}
