/*
 * Converts the indexed screen through the colour registers to 32-bit ARGB, scales it into the
 * window's surface and updates only the picture's rectangle, or the whole window after a resize or
 * exposure. Copies of the last shown pixels and registers reveal a change by comparison, whoever
 * wrote the screen; presenter_ms_until_refresh paces presents to one per display refresh.
 */
#include "platform/real_host/presenter.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/picture_scaler.h"
#include "platform/presentation_math.h"
#include "platform/real_host/latency_probe.h"
#include "platform/real_host/sdl_failure.h"
#include "platform/screen_memory.h"

namespace {
// The picture goes straight into the window's own pixels: one conversion and scaling pass
// on the processor and nothing for a renderer to draw again; it costs less per frame than
// any renderer when the graphics are drawn in software.
struct Presenter {
    SDL_Window* window = nullptr;
    // Stays 16 when the display reports no refresh rate.
    std::int64_t refresh_ms = 16;
    Uint64 last_present_ms = 0;
    bool needs_repaint = true; // the whole window, letterbox included
    std::array<std::uint8_t, screen_width * screen_height> shown_pixels{};
    std::array<ColourRegister, 256> shown_registers{};
    std::vector<std::uint32_t> screen_argb = std::vector<std::uint32_t>(screen_width * screen_height);
    std::vector<std::uint32_t> scaled; // for windows whose pixels are not 32-bit RGB
    PictureScaler scaler;
};
Presenter presenter;

bool picture_changed()
{
    // A register change alone counts, since it alters colours even when no index moved.
    return std::memcmp(presenter.shown_pixels.data(), ScreenPixels, sizeof ScreenPixels) != 0 ||
           std::memcmp(presenter.shown_registers.data(), ColourRegisters, sizeof ColourRegisters) != 0;
}

bool holds_rgb32(const SDL_PixelFormat& format)
{
    // Only this layout lets the scaler write straight into the surface; any other goes through a
    // conversion.
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0x00FF00u &&
           format.Bmask == 0x0000FFu;
}

void draw_picture(SDL_Surface* surface, const PictureRect& rect)
{
    // The copies are taken before drawing, so the next comparison is against exactly what this
    // pass shows.
    std::memcpy(presenter.shown_pixels.data(), ScreenPixels, sizeof ScreenPixels);
    std::memcpy(presenter.shown_registers.data(), ColourRegisters, sizeof ColourRegisters);
    screen_to_argb(ScreenPixels, ColourRegisters, presenter.screen_argb.data(), screen_width);
    prepare_scaler(presenter.scaler, rect);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) sdl_failure("Cannot draw in the window");
    auto* origin =
        static_cast<std::uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * surface->format->BytesPerPixel;
    if (holds_rgb32(*surface->format)) {
        scale_picture(presenter.scaler, presenter.screen_argb.data(), reinterpret_cast<std::uint32_t*>(origin),
                      surface->pitch / 4);
    } else {
        presenter.scaled.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
        scale_picture(presenter.scaler, presenter.screen_argb.data(), presenter.scaled.data(), rect.width);
        SDL_ConvertPixels(rect.width, rect.height, SDL_PIXELFORMAT_ARGB8888, presenter.scaled.data(), rect.width * 4,
                          surface->format->format, origin, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}
} // namespace

void presenter_open(SDL_Window* window)
{
    presenter = Presenter{};
    presenter.window = window;
    // The window system's own shared-memory image, not a renderer drawing the surface
    // again; window systems without one get SDL's renderer-backed surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        presenter.refresh_ms = 1000 / mode.refresh_rate;
    presenter_show();
}

void presenter_close() { presenter = Presenter{}; }

void presenter_window_changed() { presenter.needs_repaint = true; }

bool presenter_picture_stale() { return presenter.needs_repaint || picture_changed(); }

std::int64_t presenter_ms_until_refresh()
{
    const auto since = static_cast<std::int64_t>(SDL_GetTicks64() - presenter.last_present_ms);
    // With a 16 ms refresh, 10 ms since the last present leaves 6; 20 ms since gives 0.
    return since >= presenter.refresh_ms ? 0 : presenter.refresh_ms - since;
}

std::int64_t presenter_refresh_ms() { return presenter.refresh_ms; }

void presenter_show()
{
    // Asked for each time: a resized window gets a new surface.
    SDL_Surface* surface = SDL_GetWindowSurface(presenter.window);
    if (!surface) sdl_failure("Cannot draw in the window");
    const PictureRect rect = picture_rect(surface->w, surface->h);
    const bool changed = picture_changed();
    // Only a full repaint clears the letterbox to black; otherwise only the picture's rectangle is
    // drawn and updated.
    if (presenter.needs_repaint) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // A repaint redraws the picture even when it is unchanged, as the fill just erased it.
    if (changed || presenter.needs_repaint) draw_picture(surface, rect);
    const SDL_Rect picture{rect.x, rect.y, rect.width, rect.height};
    const int result = presenter.needs_repaint ? SDL_UpdateWindowSurface(presenter.window)
                                               : SDL_UpdateWindowSurfaceRects(presenter.window, &picture, 1);
    if (result != 0) sdl_failure("Cannot show the picture");
    presenter.needs_repaint = false;
    presenter.last_present_ms = SDL_GetTicks64();
    // Only a changed picture reports latency, because a repaint of the same picture shows no new
    // key.
    if (changed) probe_picture_presented();
}

void presenter_show_if_due()
{
    if (presenter_ms_until_refresh() == 0 && presenter_picture_stale()) presenter_show();
}
