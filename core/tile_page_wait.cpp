#include "core/tile_page_wait.h"

#include <optional>

#include "core/pointer_readout.h"
#include "core/pointer_state.h"
#include "core/quit_keys.h"
#include "core/screen_away.h"
#include "core/state_follow.h"
#include "core/status_line.h"
#include "core/tile_mark.h"
#include "platform/keyboard.h"
#include "render/cell_marks.h"
#include "render/tile_page.h"

namespace {
struct PageState {
    std::uint8_t cursor = 0;
    // Counted when the cursor moves or the map is read again, not for each pointer event.
    std::int32_t cursor_cells = 0;
    std::optional<std::uint8_t> pressed; // the tile the left button went down on
};

// The status row names the colour under the pointer, or else the chosen tile with its count.
void show_page_status(const PageState& page)
{
    const std::optional<std::uint8_t> colour =
        pointer.on_picture ? colour_at_page_pixel(pointer.x, pointer.y) : std::nullopt;
    status_line(colour ? colour_text(colour_readout_of(*colour)) : tile_cells_text(page.cursor, page.cursor_cells));
}

void show_page_title()
{
    if (!pointer.on_picture) return show_title_readout("");
    if (const std::optional<std::uint8_t> tile = tile_at_page_pixel(pointer.x, pointer.y)) {
        return show_title_readout(tile_readout(*tile));
    }
    if (const std::optional<std::uint8_t> colour = colour_at_page_pixel(pointer.x, pointer.y))
        return show_title_readout(colour_readout(colour_readout_of(*colour)));
    show_title_readout("");
}

// The pointer's events so far; a tile clicked (pressed and released on it) when they make one.
std::optional<std::uint8_t> take_page_pointer_events(PageState& page)
{
    PointerEvent event;
    bool any = false;
    while (host_next_pointer_event(event)) {
        any = true;
        keep_pointer_place(event);
        if (event.button != left_button) continue;
        const std::optional<std::uint8_t> tile = event.on_picture ? tile_at_page_pixel(event.x, event.y) : std::nullopt;
        if (event.action == PointerAction::press) {
            page.pressed = tile;
        } else if (event.action == PointerAction::release) {
            if (tile && page.pressed == tile) return tile;
            page.pressed.reset();
        }
    }
    if (any) {
        show_page_status(page);
        show_page_title();
    }
    return std::nullopt;
}

void draw_page(PageState& page)
{
    page.cursor_cells = count_tile_cells(shown_map(), page.cursor);
    draw_tile_page(page.cursor);
    show_page_status(page);
    show_page_title();
}

bool goes_back(const Key& key) { return key == "t" || key == " " || is_leave_key(key); }

// The tile chosen on the page, or none when the user went back without one.
std::optional<std::uint8_t> choose_on_page()
{
    PageState page;
    page.cursor = cell_marks.marked ? cell_marks.tile : 0;
    draw_page(page);
    for (;;) {
        const Key key = poll_key();
        if (key.empty()) {
            if (const std::optional<std::uint8_t> clicked = take_page_pointer_events(page)) return clicked;
            if (reload_if_saved(ShownView::tile_page)) draw_page(page);
        } else if (key.size() == 2 && key[0] == '\0') {
            const std::uint8_t moved = moved_page_cursor(page.cursor, static_cast<std::uint8_t>(key[1]));
            if (moved == page.cursor) continue;
            move_page_cursor(page.cursor, moved);
            page.cursor = moved;
            page.cursor_cells = count_tile_cells(shown_map(), page.cursor);
            show_page_status(page);
        } else if (key == "\r" || key == "\n") {
            return page.cursor;
        } else if (goes_back(key)) {
            return std::nullopt;
        }
    }
}
} // namespace

void show_tile_page()
{
    const MapViewKept kept = leave_map_view();
    const std::optional<std::uint8_t> chosen = choose_on_page();
    return_to_map_view(kept);
    if (chosen) set_tile_mark(*chosen);
}
