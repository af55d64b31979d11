/*
 * Keeps one SDL renderer and two textures: a streaming 320 x 200 texture filled from ScreenPixels
 * through the colour registers, and a render-target texture at a whole multiple of that size,
 * filled by a nearest-neighbour copy and then drawn with linear filtering into the letterboxed
 * rectangle. Copies of the last uploaded pixels and registers show whether the picture has
 * changed. The time of the last present and the display's refresh period limit
 * presenter_show_if_due to one present per refresh. presenter_open comes before any other call.
 */
#include "platform/presenter.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/latency_probe.h"
#include "platform/presentation_math.h"

namespace {
struct Presenter {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;    // 320 x 200, as the registers colour it
    SDL_Texture* prescaled = nullptr; // the screen at a whole multiple, nearest-neighbour
    int prescale = 0;
    std::int64_t refresh_ms = 16;
    Uint64 last_present_ms = 0;
    // True at the start and after a window change, so the next due refresh presents even when the
    // screen is unchanged.
    bool needs_present = true;
    std::array<std::uint8_t, screen_width * screen_height> shown_pixels{};
    std::array<ColourRegister, 256> shown_registers{};
};
Presenter presenter;

[[noreturn]] void sdl_failure(const char* what) { leave_program(1, std::string(what) + ": " + SDL_GetError()); }

bool picture_changed()
{
    // Comparing against the uploaded copies catches any change to the pixels or registers, whoever
    // wrote it, at the cost of two memcmp calls per check.
    return std::memcmp(presenter.shown_pixels.data(), ScreenPixels, sizeof ScreenPixels) != 0 ||
           std::memcmp(presenter.shown_registers.data(), ColourRegisters, sizeof ColourRegisters) != 0;
}

void ensure_prescaled(const PictureRect& rect)
{
    const int factor = prescale_factor(rect);
    // The texture is rebuilt only when the factor changes, so a resize that keeps the same factor
    // reuses it.
    if (presenter.prescaled && factor == presenter.prescale) return;
    if (presenter.prescaled) SDL_DestroyTexture(presenter.prescaled);
    presenter.prescaled = SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            screen_width * factor, screen_height * factor);
    if (!presenter.prescaled) sdl_failure("Cannot create the picture");
    SDL_SetTextureScaleMode(presenter.prescaled, SDL_ScaleModeLinear);
    presenter.prescale = factor;
}

void upload_screen()
{
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(presenter.screen, nullptr, &target, &pitch) != 0) sdl_failure("Cannot update the picture");
    // The pitch is in bytes; with four bytes per ARGB pixel, dividing by 4 gives the row stride in
    // pixels.
    screen_to_argb(ScreenPixels, ColourRegisters, static_cast<Uint32*>(target), pitch / 4);
    SDL_UnlockTexture(presenter.screen);
    // The copies are taken after the upload, so picture_changed compares against what the texture
    // holds.
    std::memcpy(presenter.shown_pixels.data(), ScreenPixels, sizeof ScreenPixels);
    std::memcpy(presenter.shown_registers.data(), ColourRegisters, sizeof ColourRegisters);
}

void present()
{
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(presenter.renderer, &output_width, &output_height);
    const PictureRect rect = picture_rect(output_width, output_height);
    ensure_prescaled(rect);
    SDL_SetRenderTarget(presenter.renderer, presenter.prescaled);
    SDL_RenderCopy(presenter.renderer, presenter.screen, nullptr, nullptr);
    SDL_SetRenderTarget(presenter.renderer, nullptr);
    SDL_SetRenderDrawColor(presenter.renderer, 0, 0, 0, 255);
    // Clearing the whole output to black paints the letterbox around the rectangle.
    SDL_RenderClear(presenter.renderer);
    const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopy(presenter.renderer, presenter.prescaled, nullptr, &destination);
    SDL_RenderPresent(presenter.renderer);
    presenter.needs_present = false;
    presenter.last_present_ms = SDL_GetTicks64();
}
} // namespace

void presenter_open(SDL_Window* window)
{
    presenter = Presenter{};
    presenter.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!presenter.renderer) sdl_failure("Cannot draw in the window");
    presenter.screen = SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         screen_width, screen_height);
    if (!presenter.screen) sdl_failure("Cannot create the picture");
    SDL_SetTextureScaleMode(presenter.screen, SDL_ScaleModeNearest);
    SDL_DisplayMode mode{};
    // Integer division: 60 Hz gives 16 ms and 144 Hz gives 6 ms; when no rate is known, the
    // default of 16 ms stays.
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) presenter.refresh_ms = 1000 / mode.refresh_rate;
    upload_screen();
    present();
}

void presenter_close()
{
    if (presenter.prescaled) SDL_DestroyTexture(presenter.prescaled);
    if (presenter.screen) SDL_DestroyTexture(presenter.screen);
    if (presenter.renderer) SDL_DestroyRenderer(presenter.renderer);
    presenter = Presenter{};
}

void presenter_window_changed() { presenter.needs_present = true; }

bool presenter_picture_stale() { return presenter.needs_present || picture_changed(); }

std::int64_t presenter_ms_until_refresh()
{
    const auto since = static_cast<std::int64_t>(SDL_GetTicks64() - presenter.last_present_ms);
    // With a 16 ms refresh and 10 ms since the last present, 6 ms remain; at 16 ms or more the
    // result is 0.
    return since >= presenter.refresh_ms ? 0 : presenter.refresh_ms - since;
}

void presenter_show()
{
    const bool changed = picture_changed();
    if (changed) upload_screen();
    present();
    // The latency probe hears only of presents that carried a changed picture, not of redraws
    // after a window change.
    if (changed) probe_picture_presented();
}

void presenter_show_if_due()
{
    if (presenter_ms_until_refresh() == 0 && presenter_picture_stale()) presenter_show();
}
