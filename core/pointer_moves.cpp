/*
 * Turns pointer events into view moves and marks. follow_pointer drains the host's pending events,
 * and each one updates the shared pointer place; a press or a wheel turn first ends the status
 * note and the change marks. A left press on the view starts a drag that records the press pixel
 * and the drawn top-left cell. Later moves set the scroll target from the whole cells moved since
 * that press, and the left release ends the drag. The wheel pages or, with Ctrl held, zooms, and a
 * right press marks the tile.
 */
#include "core/pointer_moves.h"

#include "core/pointer_readout.h"
#include "core/pointer_state.h"
#include "core/save_changes.h"
#include "core/scroll_model.h"
#include "core/status_note.h"
#include "core/tile_mark.h"
#include "core/zoom_moves.h"
#include "platform/pointer_mapping.h"

void wheel_move(int notch_rows, int notch_cols)
{
    // Each notch is cells_per_notch cells, so two notches down give a page move of 6 rows.
    page_move(static_cast<std::int16_t>(cells_per_notch * notch_rows),
              static_cast<std::int16_t>(cells_per_notch * notch_cols));
}

void start_drag(int x, int y)
{
    scroll.row_velocity = 0;
    scroll.col_velocity = 0;
    pointer.dragging = true;
    pointer.press_x = x;
    pointer.press_y = y;
    // The picture on the screen is what the hand grabs.
    pointer.press_top_row = scroll.drawn_top_row;
    pointer.press_left_col = scroll.drawn_left_col;
}

void drag_to(int x, int y)
{
    const ViewGeometry& g = view_geometry;
    // The view shifts by the pointer's whole-cell travel since the press. With cell_size 8, a
    // press at y=20 (cell 2) and a move to y=4 (cell 0) put the target two rows below
    // press_top_row, so the grabbed cell follows the pointer up.
    scroll.target_row = static_cast<std::int16_t>(pointer.press_top_row + floor_div(pointer.press_y, g.cell_size) -
                                                  floor_div(y, g.cell_size));
    scroll.target_col = static_cast<std::int16_t>(pointer.press_left_col + floor_div(pointer.press_x, g.cell_size) -
                                                  floor_div(x, g.cell_size));
    clamp_and_move();
}

void follow_pointer_event(const PointerEvent& event)
{
    keep_pointer_place(event);
    // A click, a drag's press or a wheel turn answers the note on the status row and the
    // marks of what a save changed.
    if (event.action == PointerAction::press || event.action == PointerAction::wheel) {
        end_status_note();
        end_changes();
    }
    switch (event.action) {
    case PointerAction::move:
        if (pointer.dragging) drag_to(event.x, event.y);
        break;
    case PointerAction::press:
        if (event.button == left_button && event.on_picture && pixel_on_view(event.x, event.y))
            start_drag(event.x, event.y);
        if (event.button == right_button && event.on_picture) mark_tile_at(event.x, event.y);
        break;
    case PointerAction::release:
        if (event.button == left_button) pointer.dragging = false;
        break;
    case PointerAction::wheel:
        // The rows and columns turned are added into one zoom step count. The zoom is about the
        // pointer when it is over the view, and about the centre otherwise.
        if (!event.ctrl)
            wheel_move(event.wheel_rows, event.wheel_cols);
        else if (pointer.on_picture && pixel_on_view(pointer.x, pointer.y))
            zoom_about_point(event.wheel_rows + event.wheel_cols, pointer.x, pointer.y);
        else
            zoom_about_centre(event.wheel_rows + event.wheel_cols);
        break;
    case PointerAction::leave: break;
    }
}

void follow_pointer()
{
    PointerEvent event;
    bool any = false;
    while (host_next_pointer_event(event)) {
        follow_pointer_event(event);
        any = true;
    }
    if (any && RedrawFlags == 0) show_pointer_title(nullptr);
}
