#include "platform/real_host/window_events.h"

#include "platform/program_end.h"
#include "platform/real_host/latency_probe.h"
#include "platform/real_host/presenter.h"
#include "platform/real_host/window.h"
#include "platform/real_host/window_keys.h"
#include "platform/real_host/window_pointer.h"

namespace {
void read_key_press(const SDL_KeyboardEvent& event, std::deque<RawKey>& keys)
{
    const SDL_Keysym& key = event.keysym;
    const bool alt_enter = (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
    if (alt_enter || key.scancode == SDL_SCANCODE_F11) {
        if (!event.repeat) toggle_full_screen();
        return;
    }
    RawKey raw{};
    if (raw_key_for(key, raw)) {
        keys.push_back(raw);
        probe_key_arrived();
    }
}
} // namespace

bool read_window_events(std::deque<RawKey>& keys, std::deque<PointerEvent>& pointer)
{
    bool pointer_news = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        // The close button is the desktop's way to quit: it ends as Esc does, saying nothing.
        case SDL_QUIT: leave_program(0);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) leave_program(0);
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) take_focus_once_shown();
            pointer_news |= read_pointer_event(event, pointer); // the pointer leaving; Shift forgotten with the focus
            // The pointer's comings and goings change no pixel: no repaint for them.
            if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_LEAVE) break;
            presenter_window_changed();
            break;
        case SDL_KEYDOWN:
            read_pointer_event(event, pointer); // Shift turns the wheel onto the columns
            read_key_press(event.key, keys);
            break;
        case SDL_KEYUP: read_pointer_event(event, pointer); break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: pointer_news |= read_pointer_event(event, pointer); break;
        default: break;
        }
    }
    return pointer_news;
}
