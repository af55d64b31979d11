#pragma once
#include "core/scroll_model.h"

// Draws the view cells of the region from the current position: map cells as tiles,
// cells outside the map cleared to colour 0 with at most four boxes.
void render_region(Region region);
