#include "render/overview_click.h"

#include <optional>

#include "core/pointer_readout.h"
#include "core/pointer_state.h"
#include "platform/keyboard.h"

OverviewClick overview_click;

namespace {
std::optional<MapCell> pressed_cell; // where the left button went down, if on the map

// Keeps the pointer's place, so the title can name the cell under it; true for a click.
bool take_event(const PointerEvent& event, const OverviewLayout& layout, std::optional<MapCell>& pressed)
{
    keep_pointer_place(event);
    if (event.action == PointerAction::leave || event.action == PointerAction::wheel) return false;
    if (event.button != left_button) return false;
    const std::optional<MapCell> cell =
        event.on_picture ? overview_cell_at(layout, event.x, event.y) : std::optional<MapCell>{};
    if (event.action == PointerAction::press) {
        pressed = cell;
    } else if (event.action == PointerAction::release) {
        if (cell && pressed == cell) {
            overview_click = {true, *cell};
            return true;
        }
        pressed.reset();
    }
    return false;
}
} // namespace

void begin_overview_wait(const OverviewLayout& layout)
{
    overview_click = {};
    pressed_cell.reset();
    // A drag that began in the map view ends here.
    pointer.dragging = false;
    discard_typed_ahead_keys();
    PointerEvent event;
    while (host_next_pointer_event(event)) {
        if (event.action == PointerAction::move) pointer = {event.on_picture, event.x, event.y};
        if (event.action == PointerAction::leave) pointer.on_picture = false;
    }
    show_pointer_title(&layout);
}

bool take_overview_pointer_events(const OverviewLayout& layout)
{
    PointerEvent event;
    bool any = false;
    while (host_next_pointer_event(event)) {
        any = true;
        if (take_event(event, layout, pressed_cell)) return true;
    }
    if (any) show_pointer_title(&layout);
    return false;
}

void wait_key_or_click(const OverviewLayout& layout)
{
    begin_overview_wait(layout);
    while (poll_key().empty())
        if (take_overview_pointer_events(layout)) return;
}
