#pragma once
// Leaving the map view for a screen of its own (the tile page, the help) and coming back
// to it as it was: the status row as it stood, the view drawn again in full.
#include <array>
#include <cstdint>

#include "platform/host.h"
#include "platform/screen_memory.h"

struct MapViewKept {
    std::array<std::uint8_t, screen_width * 8> status_row{};
};

// Keeps what the map view's redraw does not bring back, and ends a drag.
MapViewKept leave_map_view();
// The status row back and a full redraw due at the current position.
void return_to_map_view(const MapViewKept& kept);
