#pragma once
// Zooming the map view: the keys keep the view's centre cell at the centre, the wheel
// with Ctrl keeps the cell under the pointer under it, both as far as the limits allow.
#include <cstdint>

// The view at cell_size with its top-left cell at (top_row, left_col), clamped; both
// axes stop and the whole view is drawn anew.
void zoom_to(std::int16_t cell_size, std::int16_t top_row, std::int16_t left_col);
// steps levels out (positive) or in (negative) about the view's centre cell.
void zoom_about_centre(int steps);
// The same about the cell under the screen pixel (x, y) of the view.
void zoom_about_point(int steps, int x, int y);
