#include "platform/real_host/window_icon.h"

#include "platform/window_icon.h"

void show_window_icon(SDL_Window* window)
{
    // SDL only reads the pixels, and keeps a copy of its own.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(window_icon.rgba), window_icon.width_px,
                                           window_icon.height_px, 32, window_icon.width_px * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return; // without its icon the window still shows the map
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
