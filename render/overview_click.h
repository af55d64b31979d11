#pragma once
// The overview's wait: a key ends it as before, and so does a left click, pressed and
// released on the same map cell, which names the cell to go to.
#include "render/overview_layout.h"

struct OverviewClick {
    bool clicked = false;
    MapCell cell{0, 0};
};
// How the latest overview ended; read by the main loop when the overview returns.
extern OverviewClick overview_click;

// Like wait_key: keys and pointer events that came before are discarded, then the wait
// lasts until a fresh key press or a click on the map. The title follows the pointer.
void wait_key_or_click(const OverviewLayout& layout);
