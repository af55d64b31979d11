#include "core/main_loop.h"

#include "core/drawing_turn.h"
#include "core/end_program.h"
#include "core/find_keys.h"
#include "core/goto_prompt.h"
#include "core/help_wait.h"
#include "core/place_copy.h"
#include "core/pointer_moves.h"
#include "core/pointer_readout.h"
#include "core/quit_keys.h"
#include "core/save_changes.h"
#include "core/scroll_model.h"
#include "core/state_follow.h"
#include "core/status_note.h"
#include "core/zoom_moves.h"
#include "import/colour_import.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/text_output.h"
#include "render/overview_click.h"
#include "render/region_renderer.h"
#include "render/screen_shifter.h"

Key key;
float last_clock = 0;

namespace {
DrawingTurn drawing_turn;

constexpr char ctrl_c = 0x03; // from the window; the terminal's Ctrl+C interrupts the run

void answer_redraw()
{
    if (RedrawFlags & redraw_full) {
        render_region(Region{0, view_geometry.view_rows, 0, view_geometry.view_cols});
        scroll.drawn_top_row = scroll.top_row;
        scroll.drawn_left_col = scroll.left_col;
    } else if (RedrawFlags & redraw_moved) {
        redraw_incremental();
    }
    if (goto_prompt.open) {
        show_goto_prompt();
    } else {
        // The readout writes only its own characters; a longer earlier one keeps its tail.
        set_text_colour(text_colour);
        locate_text(25, 1);
        print_number(scroll.top_row);
        print_number(scroll.left_col);
        show_status_note();
    }
    RedrawFlags = 0;
    show_pointer_title(nullptr);
}

void handle_extended_key(char scan_code)
{
    const ViewGeometry& g = view_geometry;
    switch (scan_code) {
    case scan::up: nudge_velocity(Axis::rows, -1); break;
    case scan::down: nudge_velocity(Axis::rows, +1); break;
    case scan::left: nudge_velocity(Axis::columns, -1); break;
    case scan::right: nudge_velocity(Axis::columns, +1); break;
    case scan::page_up: page_move(static_cast<std::int16_t>(-g.view_rows), 0); break;
    case scan::page_down: page_move(g.view_rows, 0); break;
    case scan::home: page_move(0, static_cast<std::int16_t>(-g.view_cols)); break;
    case scan::end: page_move(0, g.view_cols); break;
    case scan::f1: show_help(); break;
    default: break; // other extended keys are ignored
    }
}

void handle_key()
{
    if (goto_prompt.open) return goto_prompt_key(key);
    end_status_note();
    end_changes();
    if (key.size() == 2 && key[0] == '\0') {
        handle_extended_key(key[1]);
    } else if (key == " ") {
        show_overview_following();
        if (overview_click.clicked) move_window_to_cell(overview_click.cell.row, overview_click.cell.col);
        scroll.row_velocity = 0;
        scroll.col_velocity = 0;
        redraw_whole_view();
    } else if (is_leave_key(key)) {
        end_program();
    } else if (key == "-") {
        zoom_about_centre(+1);
    } else if (key == "+" || key == "=") {
        zoom_about_centre(-1);
    } else if (key == ":") {
        open_goto_prompt();
    } else if (key == std::string(1, ctrl_c)) {
        copy_place();
    } else {
        handle_find_key(key);
    }
}

// The clock sets the pace: at most one step per change of its reading.
void take_scroll_step()
{
    if (scroll.row_velocity == 0 && scroll.col_velocity == 0) return;
    const float reading = read_clock();
    if (reading != last_clock) {
        last_clock = reading;
        scroll_step();
    }
}

// What a pass without a key does, and a pass with one when drawing has its turn.
void drawing_pass()
{
    reload_if_saved(ShownView::map);
    follow_pointer();
    if (RedrawFlags != 0) answer_redraw();
}
} // namespace

void main_loop_pass()
{
    key = poll_key();
    if (key.empty()) {
        drawing_pass();
        // Without a clock reading: a pass at rest must not make the host wake at each tick.
        drawing_turn.keys_since_drawing = 0;
    } else {
        handle_key();
        const std::int64_t now = host_time_of_day_ms();
        if (drawing_turn_due(drawing_turn, now)) {
            drawing_pass();
            note_drawing(drawing_turn, now);
        } else {
            note_key_taken(drawing_turn);
        }
    }
    take_scroll_step();
}

void main_loop()
{
    for (;;) main_loop_pass();
}
