// The least an SDL2 program can do to show what the viewer shows, as the baseline for
// the viewer's host: the same window, one renderer, one 320 x 200 streaming texture.
// At rest it sleeps in SDL_WaitEvent. An arrow key starts a stretch of "scrolling": one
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

#include "platform/display.h"
#include "platform/presentation_math.h"

namespace {
const char* const program = "parvane_bare_sdl";

// One tick of the PC timer: 65,536 periods of its 1,193,182 Hz clock.
constexpr std::uint64_t tick_numerator_ms = 65536 * 1000;
constexpr std::uint64_t tick_denominator = 1193182;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    std::array<std::uint8_t, screen_width * screen_height> pixels{};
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
                 "  -h, --help              show this help and exit\n",
                 program);
}

// The scroll time from the command line; exits on --help or a usage error.
int parse_scroll_seconds(int argc, char** argv)
{
    static const option options[] = {
        {"scroll-seconds", required_argument, nullptr, 's'},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    int seconds = 5;
    for (int opt; (opt = getopt_long(argc, argv, "s:h", options, nullptr)) != -1;) {
        if (opt == 'h') {
            print_usage(stdout);
            std::exit(0);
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
    return seconds;
}

// The same size, title flags and placement as the viewer's window.
Window open_window()
{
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
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.screen, nullptr, &target, &pitch) != 0) sdl_failure("Cannot update the picture");
    screen_to_argb(w.pixels.data(), vga_default_palette.data(), static_cast<std::uint32_t*>(target), pitch / 4);
    SDL_UnlockTexture(w.screen);
}

void present(const Window& w)
{
    int output_width = 0, output_height = 0;
    SDL_GetRendererOutputSize(w.renderer, &output_width, &output_height);
    const PictureRect rect = picture_rect(output_width, output_height);
    const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.screen, nullptr, &destination);
    SDL_RenderPresent(w.renderer);
}

bool is_arrow(SDL_Keycode key)
{
    return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

// Answers one event; false when it asks to quit.
bool handle_event(const SDL_Event& event, const Window& w, Scroll& scroll, int scroll_seconds)
{
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        present(w); // exposed or resized: show the last frame again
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
    default:
        return true;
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
    const int scroll_seconds = parse_scroll_seconds(argc, argv);
    Window w = open_window();
    draw_frame(w, 0);
    present(w);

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

    SDL_DestroyTexture(w.screen);
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return 0;
}
