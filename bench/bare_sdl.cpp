// The least an SDL2 program can do to show what the viewer shows, as the baseline for
// the viewer's host: the same window, one renderer, one 320 x 200 streaming texture; or,
// with --surface, the window's own surface with the viewer's CPU scaling, the cheapest
// SDL2 path and the floor under the viewer's. At rest it sleeps in SDL_WaitEvent, and a
// moving pointer costs it only the events. An arrow key starts a stretch of "scrolling": one
// changed frame per PC timer tick, the pace at which the viewer scrolls, each frame
// converted through a 256-entry colour table and scaled into the 4:3 picture rectangle.
// Esc or closing the window quits.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/picture_scaler.h"
#include "platform/presentation_math.h"
#include "platform/vga_palette.h"

namespace {
const char* const program = "parvane_bare_sdl";

// One tick of the PC timer: 65,536 periods of its 1,193,182 Hz clock.
constexpr std::uint64_t tick_numerator_ms = 65536 * 1000;
constexpr std::uint64_t tick_denominator = 1193182;

struct Options {
    int scroll_seconds = 5;
    bool surface = false;
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr; // none when presenting through the window's surface
    SDL_Texture* screen = nullptr;
    std::array<std::uint8_t, screen_width * screen_height> pixels{};
    std::vector<std::uint32_t> argb = std::vector<std::uint32_t>(screen_width * screen_height);
    PictureScaler scaler;
};

// Scrolling, if it is going on: when it began and ends, the tick whose frame comes next,
// and the frames presented so far.
struct Scroll {
    bool active = false;
    std::uint64_t start_ms = 0;
    std::uint64_t end_ms = 0;
    std::uint64_t next_tick = 0;
    std::uint64_t frames = 0;
};

[[noreturn]] void sdl_failure(const char* what)
{
    std::fprintf(stderr, "%s: %s: %s\n", program, what, SDL_GetError());
    std::exit(1);
}

void print_usage(std::FILE* out)
{
    std::fprintf(out,
                 "Usage: %s [OPTION]...\n"
                 "Open the viewer's window with nothing but SDL: at rest it waits for events; an arrow key\n"
                 "scrolls a test pattern at one frame per PC timer tick (18.2 a second) for a while.\n"
                 "Esc or closing the window quits.\n"
                 "\n"
                 "  -s, --scroll-seconds=N  scroll for N whole seconds after an arrow key (default 5)\n"
                 "      --surface           present through the window's own surface, scaled on the\n"
                 "                          processor as the viewer does, instead of a renderer\n"
                 "  -h, --help              show this help and exit\n",
                 program);
}

// The options from the command line; exits on --help or a usage error.
Options parse_options(int argc, char** argv)
{
    static const option options[] = {
        {"scroll-seconds", required_argument, nullptr, 's'},
        {"surface", no_argument, nullptr, 'S'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    Options parsed;
    int& seconds = parsed.scroll_seconds;
    for (int opt; (opt = getopt_long(argc, argv, "s:h", options, nullptr)) != -1;) {
        if (opt == 'h') {
            print_usage(stdout);
            std::exit(0);
        }
        if (opt == 'S') {
            parsed.surface = true;
            continue;
        }
        if (opt == 's') {
            char* end = nullptr;
            const long value = std::strtol(optarg, &end, 10);
            if (end != optarg && *end == '\0' && value >= 1 && value <= 3600) {
                seconds = static_cast<int>(value);
                continue;
            }
            std::fprintf(stderr, "%s: --scroll-seconds: '%s' is not a whole number from 1 to 3600\n", program, optarg);
        }
        std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
        std::exit(2);
    }
    if (optind < argc) {
        std::fprintf(stderr, "%s: unexpected argument '%s'\nTry '%s --help' for more information.\n", program,
                     argv[optind], program);
        std::exit(2);
    }
    return parsed;
}

// The same size, title flags and placement as the viewer's window.
Window open_window(bool surface)
{
    // The window system's own image, as the viewer asks for it.
    if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) sdl_failure("Cannot start SDL");
    SDL_Rect desktop{0, 0, 1280, 960};
    SDL_GetDisplayUsableBounds(0, &desktop);
    int width = 0, height = 0;
    default_window_size(desktop.w, desktop.h, width, height);
    Window w;
    w.window = SDL_CreateWindow("Parvane bare SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) sdl_failure("Cannot open the window");
    SDL_SetWindowMinimumSize(w.window, 320, 240);
    if (surface) {
        if (!SDL_GetWindowSurface(w.window)) sdl_failure("Cannot draw in the window");
        return w;
    }
    w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer) sdl_failure("Cannot draw in the window");
    w.screen = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screen_width,
                                 screen_height);
    if (!w.screen) sdl_failure("Cannot create the picture");
    SDL_SetTextureScaleMode(w.screen, SDL_ScaleModeNearest);
    return w;
}

// A diagonal pattern that moves by a tile's width each frame, coloured as the viewer colours.
void draw_frame(Window& w, std::uint64_t frame)
{
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            w.pixels[static_cast<std::size_t>(screen_width * y + x)] = static_cast<std::uint8_t>(x + y + 8 * frame);
    if (!w.renderer) {
        screen_to_argb(w.pixels.data(), vga_default_palette.data(), w.argb.data(), screen_width);
        return;
    }
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.screen, nullptr, &target, &pitch) != 0) sdl_failure("Cannot update the picture");
    screen_to_argb(w.pixels.data(), vga_default_palette.data(), static_cast<std::uint32_t*>(target), pitch / 4);
    SDL_UnlockTexture(w.screen);
}

// The picture scaled straight into the window's pixels, the letterbox painted only when the
// window changed, and only the picture's rectangle shown otherwise: what the viewer does.
void present_surface(Window& w, bool whole_window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface) sdl_failure("Cannot draw in the window");
    const SDL_PixelFormat& format = *surface->format;
    if (format.BytesPerPixel != 4 || format.Rmask != 0xFF0000u || format.Gmask != 0xFF00u || format.Bmask != 0xFFu)
        sdl_failure("The window's pixels are not 32-bit RGB");
    const PictureRect rect = picture_rect(surface->w, surface->h);
    if (whole_window) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    prepare_scaler(w.scaler, rect);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) sdl_failure("Cannot draw in the window");
    auto* origin = static_cast<std::uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * 4;
    scale_picture(w.scaler, w.argb.data(), reinterpret_cast<std::uint32_t*>(origin), surface->pitch / 4);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const SDL_Rect picture{rect.x, rect.y, rect.width, rect.height};
    const int result =
        whole_window ? SDL_UpdateWindowSurface(w.window) : SDL_UpdateWindowSurfaceRects(w.window, &picture, 1);
    if (result != 0) sdl_failure("Cannot show the picture");
}

void present(Window& w, bool whole_window = false)
{
    if (!w.renderer) return present_surface(w, whole_window);
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(w.renderer, &output_width, &output_height);
    const PictureRect rect = picture_rect(output_width, output_height);
    const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.screen, nullptr, &destination);
    SDL_RenderPresent(w.renderer);
}

bool is_arrow(SDL_Keycode key) { return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT; }

// Answers one event; false when it asks to quit.
bool handle_event(const SDL_Event& event, Window& w, Scroll& scroll, int scroll_seconds)
{
    switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        // The pointer coming and going changes nothing to show.
        if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_LEAVE) return true;
        present(w, true); // exposed or resized: show the last frame again
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) return false;
        if (is_arrow(event.key.keysym.sym) && !scroll.active) {
            const std::uint64_t now = SDL_GetTicks64();
            scroll = Scroll{true, now, now + 1000 * static_cast<std::uint64_t>(scroll_seconds), 0, 0};
            std::printf("scrolling for %d s\n", scroll_seconds);
            std::fflush(stdout);
        }
        return true;
    default: return true;
    }
}

// When tick k of the current stretch begins; counted from its start, so no drift builds up.
std::uint64_t tick_start_ms(const Scroll& scroll, std::uint64_t tick)
{
    return scroll.start_ms + tick * tick_numerator_ms / tick_denominator;
}

// The first tick that begins after now, so a late frame brings no burst of catch-up frames:
// the least k with tick_start_ms(k) > now, that is k * 65,536,000 / 1,193,182 >= now + 1.
std::uint64_t tick_after(const Scroll& scroll, std::uint64_t now_ms)
{
    return ((now_ms - scroll.start_ms + 1) * tick_denominator + tick_numerator_ms - 1) / tick_numerator_ms;
}
} // namespace

int main(int argc, char** argv)
{
    const Options options = parse_options(argc, argv);
    const int scroll_seconds = options.scroll_seconds;
    Window w = open_window(options.surface);
    draw_frame(w, 0);
    present(w, true);

    Scroll scroll;
    std::uint64_t frames_shown = 0;
    for (bool running = true; running;) {
        SDL_Event event;
        if (!scroll.active) {
            if (!SDL_WaitEvent(&event)) sdl_failure("Cannot wait for events");
            running = handle_event(event, w, scroll, scroll_seconds);
            continue;
        }
        const std::uint64_t now = SDL_GetTicks64();
        if (now >= scroll.end_ms) {
            std::printf("at rest: %llu frames presented in %d s\n", static_cast<unsigned long long>(scroll.frames),
                        scroll_seconds);
            std::fflush(stdout);
            scroll.active = false;
            continue;
        }
        const std::uint64_t due = tick_start_ms(scroll, scroll.next_tick);
        if (now >= due) {
            draw_frame(w, ++frames_shown);
            present(w);
            ++scroll.frames;
            scroll.next_tick = tick_after(scroll, now);
            continue;
        }
        // Sleep until the next frame is due unless an event comes first.
        const auto wait_ms = static_cast<int>(std::min(due, scroll.end_ms) - now);
        if (SDL_WaitEventTimeout(&event, wait_ms)) running = handle_event(event, w, scroll, scroll_seconds);
    }

    if (w.renderer) {
        SDL_DestroyTexture(w.screen);
        SDL_DestroyRenderer(w.renderer);
    }
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return 0;
}
