#pragma once
// The switch between the start console and the 320 x 200 graphics screen.

// Graphics on: every pixel 0, the default palette, the text cursor home, colour 15.
// Does nothing when the graphics mode is already on.
void set_graphics_mode();
// Back to the console of the start, left empty; does nothing in the text mode.
void restore_text_mode();
