#include "platform/real_host/window_events.h"

#include <string>

#include "platform/program_end.h"
#include "platform/real_host/latency_probe.h"
#include "platform/real_host/presenter.h"
#include "platform/real_host/window.h"
#include "platform/real_host/window_keys.h"
#include "platform/real_host/window_pointer.h"
#include "platform/window_key_mapping.h"

namespace {
void add_keys(const std::vector<RawKey>& typed, std::deque<RawKey>& keys)
{
    if (typed.empty()) return;
    keys.insert(keys.end(), typed.begin(), typed.end());
    probe_key_arrived();
}

// The text a key typed comes as the very next event; it is taken with the press, so that
// the stroke is one key.
std::string text_typed_with_press()
{
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return "";
    SDL_PollEvent(&next);
    return next.text.text;
}

void read_key_press(const SDL_KeyboardEvent& event, std::deque<RawKey>& keys)
{
    const SDL_Keysym& key = event.keysym;
    const std::string text = text_typed_with_press();
    const bool alt_enter = (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
    if (alt_enter || key.scancode == SDL_SCANCODE_F11) {
        if (!event.repeat) toggle_full_screen();
        return;
    }
    add_keys(raw_keys_for(key, text), keys);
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
        case SDL_TEXTINPUT: add_keys(window_text_keys(event.text.text), keys); break;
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
