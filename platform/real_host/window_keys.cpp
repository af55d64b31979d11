#include "platform/real_host/window_keys.h"

#include <cstdint>

#include "platform/keyboard.h"

bool raw_key_for(const SDL_Keysym& key, RawKey& raw)
{
    const bool num_lock = key.mod & KMOD_NUM;
    struct Extended {
        SDL_Scancode cursor_key, keypad_key;
        std::uint8_t scan_code;
    };
    static constexpr Extended extended_keys[] = {
        {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, scan::up},
        {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, scan::down},
        {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, scan::left},
        {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, scan::right},
        {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, scan::page_up},
        {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, scan::page_down},
        {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, scan::home},
        {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, scan::end},
        {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, scan::insert},
        {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, scan::del},
    };
    for (const Extended& e : extended_keys) {
        if (key.scancode == e.cursor_key) return raw = {cursor_block, e.scan_code}, true;
        if (key.scancode == e.keypad_key && !num_lock) return raw = {0, e.scan_code}, true;
    }
    if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10)
        return raw = {0, scan::function_key(1 + key.scancode - SDL_SCANCODE_F1)}, true;
    if (key.scancode == SDL_SCANCODE_F12) return raw = {0, scan::f12}, true;
    switch (key.sym) {
    case SDLK_ESCAPE: return raw = raw_key::escape, true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return raw = raw_key::enter, true;
    case SDLK_BACKSPACE: return raw = raw_key::backspace, true;
    case SDLK_TAB: return raw = raw_key::tab, true;
    default: break;
    }
    if (key.sym == SDLK_KP_PLUS || key.sym == SDLK_KP_MINUS)
        return raw = {key.sym == SDLK_KP_PLUS ? std::uint8_t{'+'} : std::uint8_t{'-'}, 0}, true;
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_0) // keypad digits with Num Lock on
        return raw = {static_cast<std::uint8_t>(key.sym == SDLK_KP_0 ? '0' : '1' + (key.sym - SDLK_KP_1)), 0}, true;
    // Ctrl with a letter is its control character, as a terminal sends it.
    if ((key.mod & KMOD_CTRL) && key.sym >= 'a' && key.sym <= 'z')
        return raw = {static_cast<std::uint8_t>(key.sym - 'a' + 1), 0}, true;
    if (key.sym >= 32 && key.sym <= 126) {
        char ch = static_cast<char>(key.sym);
        if ((key.mod & (KMOD_SHIFT | KMOD_CAPS)) && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        return raw = {static_cast<std::uint8_t>(ch), 0}, true;
    }
    return false;
}
