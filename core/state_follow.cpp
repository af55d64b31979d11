#include "core/state_follow.h"

#include <cstdint>
#include <vector>

#include "core/pointer_readout.h"
#include "core/reload_rule.h"
#include "core/save_changes.h"
#include "core/scroll_model.h"
#include "core/status_line.h"
#include "core/status_note.h"
#include "import/colour_import.h"
#include "import/sources.h"
#include "import/state_read.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "render/overview.h"
#include "render/overview_click.h"
#include "render/tile_image_cache.h"

namespace {
// The new state in place of the old: the blocks, the tile images, the colour registers
// and text_colour, the tile colours to be worked out again; the position stays. What it
// changed against the state shown until now is marked and said.
void take_state(const std::vector<std::uint8_t>& bytes, ShownView shown)
{
    const ShownState before = shown_state_now();
    take_whole_state(bytes);
    leave_line_at_the_end({});
    build_tile_images();
    if (shown == ShownView::map) {
        // In colour 15 before the palette, as at the start, so the row ends up the same.
        text_colour = 15;
        status_line("VRAM cached");
        RedrawFlags = static_cast<std::int16_t>(RedrawFlags | redraw_full);
    }
    program_palette();
    // A state taken is whole: what was said of the file before gives way to what changed.
    show_changes_since(before);
    tile_colours_ready = 0;
    scroll.row_velocity = 0;
    scroll.col_velocity = 0;
}

// The last read of the followed file kept the picture: a change of its permissions is
// then worth a read.
bool last_read_refused = false;

// The host's news; a following that stopped is said once, as a note beside the readout.
FileNews take_file_news(ShownView shown)
{
    const FileNews news = host_file_news();
    if (news.stopped) {
        set_status_note(following_stopped_note);
        if (shown == ShownView::map) show_status_note();
    }
    return news;
}
} // namespace

void follow_state_file()
{
    last_read_refused = false;
    host_follow_file(vram_source.name);
}

bool reload_if_saved(ShownView shown)
{
    if (!read_due(take_file_news(shown), last_read_refused)) return false;
    std::vector<std::uint8_t> bytes;
    for (;;) {
        const StateRead read = read_whole_state(bytes);
        switch (after_read(read, take_file_news(shown))) {
        case ReloadStep::read_again: continue;
        case ReloadStep::wait_for_writer: return false;
        case ReloadStep::keep_and_say:
            last_read_refused = true;
            // A note beside the readout, so the next readout leaves it whole.
            if (shown == ShownView::map) {
                set_status_note(kept_message(read));
                show_status_note();
            }
            return false;
        case ReloadStep::show:
            last_read_refused = false;
            take_state(bytes, shown);
            return true;
        }
    }
}

void show_overview_following()
{
    OverviewLayout layout = draw_overview();
    begin_overview_wait(layout);
    while (poll_key().empty()) {
        if (take_overview_pointer_events(layout)) return;
        if (reload_if_saved(ShownView::overview)) {
            layout = draw_overview();
            // The pointer may rest on a cell whose tile the new state changed.
            show_pointer_title(&layout);
        }
    }
}
