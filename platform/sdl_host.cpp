// The real host: the graphics screen in an SDL window, the text screen in the terminal.
// The picture is presented from the polls the viewer makes all the time anyway (keys and
// clock), at most once per display refresh and only when pixels or registers changed.
#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/presentation_math.h"
#include "platform/terminal.h"

namespace {
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;   // 320 x 200, as the registers colour it
    SDL_Texture* prescaled = nullptr; // the screen at a whole multiple, nearest-neighbour
    int prescale = 0;
    Uint32 refresh_ms = 16;
    Uint32 last_check_ms = 0;
    bool needs_present = true;
    std::array<std::uint8_t, screen_width * screen_height> shown_pixels{};
    std::array<ColourRegister, 256> shown_registers{};
    int empty_polls = 0;
};
Window host;

[[noreturn]] void sdl_failure(const char* what) { leave_program(1, std::string(what) + ": " + SDL_GetError()); }

void ensure_prescaled(const PictureRect& rect)
{
    const int factor = prescale_factor(rect);
    if (host.prescaled && factor == host.prescale) return;
    if (host.prescaled) SDL_DestroyTexture(host.prescaled);
    host.prescaled = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       screen_width * factor, screen_height * factor);
    if (!host.prescaled) sdl_failure("Cannot create the picture");
    SDL_SetTextureScaleMode(host.prescaled, SDL_ScaleModeLinear);
    host.prescale = factor;
}

void upload_screen()
{
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(host.screen, nullptr, &target, &pitch) != 0) sdl_failure("Cannot update the picture");
    screen_to_argb(ScreenPixels, ColourRegisters, static_cast<Uint32*>(target), pitch / 4);
    SDL_UnlockTexture(host.screen);
    std::memcpy(host.shown_pixels.data(), ScreenPixels, sizeof ScreenPixels);
    std::memcpy(host.shown_registers.data(), ColourRegisters, sizeof ColourRegisters);
}

void present()
{
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(host.renderer, &output_width, &output_height);
    const PictureRect rect = picture_rect(output_width, output_height);
    ensure_prescaled(rect);
    SDL_SetRenderTarget(host.renderer, host.prescaled);
    SDL_RenderCopy(host.renderer, host.screen, nullptr, nullptr);
    SDL_SetRenderTarget(host.renderer, nullptr);
    SDL_SetRenderDrawColor(host.renderer, 0, 0, 0, 255);
    SDL_RenderClear(host.renderer);
    const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderCopy(host.renderer, host.prescaled, nullptr, &destination);
    SDL_RenderPresent(host.renderer);
    host.needs_present = false;
}

void present_if_due()
{
    if (!host.window) return;
    const Uint32 now = SDL_GetTicks();
    if (now - host.last_check_ms < host.refresh_ms) return;
    host.last_check_ms = now;
    const bool changed = std::memcmp(host.shown_pixels.data(), ScreenPixels, sizeof ScreenPixels) != 0 ||
                         std::memcmp(host.shown_registers.data(), ColourRegisters, sizeof ColourRegisters) != 0;
    if (changed) upload_screen();
    if (changed || host.needs_present) present();
}

void toggle_full_screen()
{
    const bool full = SDL_GetWindowFlags(host.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(host.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    host.needs_present = true;
}

// The key press a keyboard event stands for; keys like Shift on their own are none.
bool raw_key_for(const SDL_Keysym& key, RawKey& raw)
{
    constexpr std::uint8_t cursor_block = 0xE0;
    const bool num_lock = key.mod & KMOD_NUM;
    struct Extended {
        SDL_Scancode cursor_key, keypad_key;
        std::uint8_t scan_code;
    };
    static constexpr Extended extended_keys[] = {
        {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, 0x48},       {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, 0x50},
        {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, 0x4B},     {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, 0x4D},
        {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, 0x49},   {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, 0x51},
        {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 0x47},     {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 0x4F},
        {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 0x52},   {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 0x53},
    };
    for (const Extended& e : extended_keys) {
        if (key.scancode == e.cursor_key) return raw = {cursor_block, e.scan_code}, true;
        if (key.scancode == e.keypad_key && !num_lock) return raw = {0, e.scan_code}, true;
    }
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10)
        return raw = {0, static_cast<std::uint8_t>(0x3B + key.scancode - SDL_SCANCODE_F1)}, true;
    if (key.scancode == SDL_SCANCODE_F11) return raw = {0, 0x85}, true;
    if (key.scancode == SDL_SCANCODE_F12) return raw = {0, 0x86}, true;
    switch (key.sym) {
    case SDLK_ESCAPE: return raw = {27, 0x01}, true;
    case SDLK_RETURN: case SDLK_KP_ENTER: return raw = {13, 0x1C}, true;
    case SDLK_BACKSPACE: return raw = {8, 0x0E}, true;
    case SDLK_TAB: return raw = {9, 0x0F}, true;
    default: break;
    }
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_0) // keypad digits with Num Lock on
        return raw = {static_cast<std::uint8_t>(key.sym == SDLK_KP_0 ? '0' : '1' + (key.sym - SDLK_KP_1)), 0}, true;
    if (key.sym >= 32 && key.sym <= 126) {
        char ch = static_cast<char>(key.sym);
        if ((key.mod & (KMOD_SHIFT | KMOD_CAPS)) && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return raw = {static_cast<std::uint8_t>(ch), 0}, true;
    }
    return false;
}

// Window events: a key press, or the window's own business (closing ends the run like Esc).
bool window_next_key(RawKey& raw)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            leave_program(0);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) leave_program(0);
            host.needs_present = true;
            break;
        case SDL_KEYDOWN:
            if ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                (event.key.keysym.mod & KMOD_ALT)) {
                if (!event.key.repeat) toggle_full_screen();
                break;
            }
            if (raw_key_for(event.key.keysym, raw)) return true;
            break;
        default:
            break;
        }
    }
    return false;
}
} // namespace

void host_start() { terminal_start(); }

void host_enter_graphics()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the terminal's handlers restore the console
    if (SDL_Init(SDL_INIT_VIDEO) != 0) sdl_failure("Cannot open the graphics screen");
    // Without a display SDL falls back to drawing off screen, and the viewer would run on
    // with nothing to see; unless someone asked for that driver, say so and stop.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted))
        leave_program(1, "Cannot open the graphics screen: no display to show it on");
    SDL_Rect desktop{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int width = 0, height = 0;
    default_window_size(desktop.w, desktop.h, width, height);
    host = Window{};
    host.window = SDL_CreateWindow("Parvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!host.window) sdl_failure("Cannot open the window");
    SDL_SetWindowMinimumSize(host.window, 320, 240);
    host.renderer = SDL_CreateRenderer(host.window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!host.renderer) sdl_failure("Cannot draw in the window");
    host.screen = SDL_CreateTexture(host.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    screen_width, screen_height);
    if (!host.screen) sdl_failure("Cannot create the picture");
    SDL_SetTextureScaleMode(host.screen, SDL_ScaleModeNearest);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        host.refresh_ms = static_cast<Uint32>(1000 / mode.refresh_rate);
    SDL_RaiseWindow(host.window);
    SDL_SetWindowInputFocus(host.window);
    upload_screen();
    present();
}

void host_leave_graphics()
{
    if (host.window) {
        if (host.prescaled) SDL_DestroyTexture(host.prescaled);
        SDL_DestroyTexture(host.screen);
        SDL_DestroyRenderer(host.renderer);
        SDL_DestroyWindow(host.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        host = Window{};
    }
    terminal_clear();
}

void host_console_write(std::string_view text) { terminal_write(text); }

int host_console_columns() { return terminal_columns(); }

bool host_next_key(RawKey& key)
{
    present_if_due();
    const bool found = host.window ? window_next_key(key) : terminal_next_key(key);
    // Once the keyboard has been quiet for a while, an empty poll naps up to a millisecond
    // instead of spinning the processor; far below one clock tick, so the pace of
    // scrolling is unchanged.
    if (found) {
        host.empty_polls = 0;
    } else if (++host.empty_polls >= 1000) {
        host.empty_polls = 1000;
        // A plain delay, not SDL's event wait: its wake-up message can reach a window
        // that is already gone when the run ends.
        if (host.window)
            SDL_Delay(1);
        else
            terminal_nap();
    }
    return found;
}

std::int64_t host_time_of_day_ms()
{
    present_if_due();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * std::int64_t{1000} + now.tv_nsec / 1000000;
}

void host_exit(int status)
{
    terminal_restore();
    std::exit(status);
}
