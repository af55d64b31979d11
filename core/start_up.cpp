#include "core/start_up.h"

#include "core/blocks.h"
#include "core/goto_prompt.h"
#include "core/main_loop.h"
#include "core/pointer_state.h"
#include "core/save_changes.h"
#include "core/scroll_model.h"
#include "core/state_follow.h"
#include "core/status_note.h"
#include "core/tile_mark.h"
#include "core/view_place.h"
#include "core/wait_key.h"
#include "core/window_title.h"
#include "import/block_loading.h"
#include "import/colour_import.h"
#include "import/save_state_layout.h"
#include "import/short_state.h"
#include "import/sources.h"
#include "platform/host.h"
#include "platform/program_end.h"
#include "platform/screen_mode.h"
#include "platform/shell_quote.h"
#include "platform/text_output.h"
#include "render/overview.h"
#include "render/overview_click.h"
#include "render/tile_image_cache.h"

namespace {
// Every program-wide record starts from its first value, also when a test starts again.
void reset_program_state()
{
    view_geometry = {};
    scroll = {};
    RedrawFlags = 0;
    text_colour = 0;
    key.clear();
    last_clock = 0;
    open_error_code = 0;
    PaletteTable = {};
    TileColourTable = {};
    tile_colours_ready = 0;
    note_failure_on_screen({});
    leave_line_at_the_end({});
    ColourWords = {};
    pointer = {};
    shown_window_title.clear();
    overview_click = {};
    goto_prompt = {};
    set_status_note("");
    reset_tile_mark();
    end_changes();
}

// A short file is shown all the same, and said once: on standard error, and on the
// status row until the user acts.
void say_if_short(const std::string& state)
{
    const std::int64_t missing = state_bytes_short(state);
    if (missing <= 0) return;
    leave_line_at_the_end(shell_quoted(state) + ": " + short_state_words(missing));
    set_status_note("File " + std::to_string(missing) + " bytes short");
}

void print_banner()
{
    print_text("Parvane - simple scrollable tilemap viewer", true);
    print_text("Quenbrook (2001-05-03)", true);
    print_text("", true);
    print_text("Keys:", true);
    print_text("  Up/Down     scroll vertically (press more for faster scroll)", true);
    print_text("  Left/Right  scroll horizontally", true);
    print_text("  Home/End    page horizontally", true);
    print_text("  PgUp/PgDn   page vertically", true);
    print_text("  Space       preview (thumbnail)", true);
    print_text("  Esc         quit", false);
}
} // namespace

void prepare_program(const std::string& state, const SaveStateLayout& layout)
{
    host_start();
    reset_program_state();
    save_state_layout = layout;
    allocate_blocks();
    // The screen shifter works straight on the screen and needs no setting up.
    init_sources(state);
}

void load_save_state(std::int16_t cell_size)
{
    init_view_geometry(cell_size);
    text_colour = 15;
    load_video_memory();
    load_map();
    build_tile_image_cache();
    program_palette();
}

void start_up(const ViewerOptions& options, const SaveStateLayout& layout)
{
    prepare_program(options.state, layout);
    host_set_window_title(window_title(options.state));
    print_banner();
    wait_key();
    set_graphics_mode();
    // Before the first read, so that a save made while it runs is not missed.
    if (options.follow) follow_state_file();
    load_save_state(options.cell_size);
    if (options.at_given) {
        const ViewGeometry& g = view_geometry;
        const ViewOrigin origin =
            origin_centring(options.at_row, options.at_col, g.map_rows, g.map_cols, g.view_rows, g.view_cols);
        scroll.top_row = scroll.drawn_top_row = origin.top_row;
        scroll.left_col = scroll.drawn_left_col = origin.left_col;
    }
    say_if_short(options.state);
    RedrawFlags = -1;
}
