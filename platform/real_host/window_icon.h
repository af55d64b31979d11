#pragma once
// The program's icon on its window, for the window manager's title bar and task list.
#include <SDL.h>

void show_window_icon(SDL_Window* window);
