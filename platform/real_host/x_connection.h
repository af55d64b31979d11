#pragma once
// The X library ends the program itself when its connection breaks, past the console's
// restore; these handlers take the program's own way out instead, touching the display
// no more.
void watch_x_connection();
