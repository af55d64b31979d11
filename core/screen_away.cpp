/*
 * Saves the status row's pixels before another screen draws over them and puts them back on
 * return, where the view is drawn again in full.
 */
#include "core/screen_away.h"

#include <algorithm>

#include "core/pointer_state.h"
#include "core/scroll_model.h"

namespace {
// The screen's last 8 pixel rows.
std::uint8_t* status_row_pixels() { return ScreenPixels + screen_width * (screen_height - 8); }
} // namespace

MapViewKept leave_map_view()
{
    MapViewKept kept;
    std::copy_n(status_row_pixels(), kept.status_row.size(), kept.status_row.begin());
    pointer.dragging = false;
    return kept;
}

void return_to_map_view(const MapViewKept& kept)
{
    std::copy(kept.status_row.begin(), kept.status_row.end(), status_row_pixels());
    redraw_whole_view();
}
