#pragma once
// Shows ScreenPixels through ColourRegisters in the window, at most once per display
// refresh and only when the picture changed: direct writes to the pixels count too,
// since what was shown last is kept and compared.
#include <SDL.h>

#include <cstdint>

void presenter_open(SDL_Window* window);
void presenter_close();

// The window was resized, exposed or changed screen: paint it again.
void presenter_window_changed();
// The pixels or registers differ from what was shown last, or the window needs painting.
bool presenter_picture_stale();
// Milliseconds until a present is allowed again; 0 when it is now.
std::int64_t presenter_ms_until_refresh();
// Milliseconds between two refreshes of the display.
std::int64_t presenter_refresh_ms();
// Uploads the picture if it changed and presents it.
void presenter_show();
// Shows the picture if it is stale and a refresh has passed since the last present.
void presenter_show_if_due();
