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

// The overview's wait in its parts, for a wait that also does other things meanwhile.
// As wait_key: what was typed ahead and the pointer's earlier buttons count for nothing;
// only where the pointer went is kept.
void begin_overview_wait(const OverviewLayout& layout);
// Takes the pointer's events so far; true when they made a click on the map.
bool take_overview_pointer_events(const OverviewLayout& layout);

// The whole wait: until a fresh key press or a click on the map. The title follows the pointer.
void wait_key_or_click(const OverviewLayout& layout);
