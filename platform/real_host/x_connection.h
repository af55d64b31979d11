#pragma once
// The X library ends the program itself when its connection breaks, past the console's
// restore; these handlers take the program's own way out instead, touching the display
// no more.
// The lost connection is watched before SDL opens one: the handler is the process's own.
void take_over_display_loss();
// Errors about the window, once it exists.
void watch_x_connection();
