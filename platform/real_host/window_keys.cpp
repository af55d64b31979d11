#include "platform/real_host/window_keys.h"

#include <cstdint>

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
