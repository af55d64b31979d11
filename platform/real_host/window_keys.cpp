/*
 * Turns an SDL key press into a WindowKeyPress and hands it, with the text typed with it, to
 * window_stroke_keys. The static_asserts tie each SDL scan code that the mapping names to its
 * usb_key constant, so the scancode passes through unconverted as usb_usage. If SDL numbered one
 * of these keys differently, the build would stop here instead of mapping the key wrongly.
 */
#include "platform/real_host/window_keys.h"

#include "platform/window_key_mapping.h"

// SDL's scan codes are the USB usage numbers; the mapping names them so.
static_assert(SDL_SCANCODE_RETURN == usb_key::enter && SDL_SCANCODE_ESCAPE == usb_key::escape);
static_assert(SDL_SCANCODE_BACKSPACE == usb_key::backspace && SDL_SCANCODE_TAB == usb_key::tab);
static_assert(SDL_SCANCODE_F1 == usb_key::f1 && SDL_SCANCODE_F10 == usb_key::f10);
static_assert(SDL_SCANCODE_F11 == usb_key::f11 && SDL_SCANCODE_F12 == usb_key::f12);
static_assert(SDL_SCANCODE_INSERT == usb_key::insert && SDL_SCANCODE_HOME == usb_key::home);
static_assert(SDL_SCANCODE_PAGEUP == usb_key::page_up && SDL_SCANCODE_DELETE == usb_key::del);
static_assert(SDL_SCANCODE_END == usb_key::end && SDL_SCANCODE_PAGEDOWN == usb_key::page_down);
static_assert(SDL_SCANCODE_RIGHT == usb_key::right && SDL_SCANCODE_LEFT == usb_key::left);
static_assert(SDL_SCANCODE_DOWN == usb_key::down && SDL_SCANCODE_UP == usb_key::up);
static_assert(SDL_SCANCODE_KP_ENTER == usb_key::keypad_enter && SDL_SCANCODE_KP_1 == usb_key::keypad_1);
static_assert(SDL_SCANCODE_KP_2 == usb_key::keypad_2 && SDL_SCANCODE_KP_3 == usb_key::keypad_3);
static_assert(SDL_SCANCODE_KP_4 == usb_key::keypad_4 && SDL_SCANCODE_KP_6 == usb_key::keypad_6);
static_assert(SDL_SCANCODE_KP_7 == usb_key::keypad_7 && SDL_SCANCODE_KP_8 == usb_key::keypad_8);
static_assert(SDL_SCANCODE_KP_9 == usb_key::keypad_9 && SDL_SCANCODE_KP_0 == usb_key::keypad_0);
static_assert(SDL_SCANCODE_KP_PERIOD == usb_key::keypad_period);

// SDL sets SDLK_SCANCODE_MASK on key codes made from a scan code, such as the arrows and F keys;
// those keys have no character and send 0.
std::vector<RawKey> raw_keys_for(const SDL_Keysym& key, std::string_view text)
{
    // A key's SDL key code is its character where it has one; the others are marked.
    const bool has_character = !(key.sym & SDLK_SCANCODE_MASK);
    // KMOD_CTRL and KMOD_ALT cover both the left and the right key, so either side counts.
    const WindowKeyPress press{.usb_usage = key.scancode,
                               .character = has_character ? static_cast<std::uint32_t>(key.sym) : 0,
                               .ctrl = (key.mod & KMOD_CTRL) != 0,
                               .alt = (key.mod & KMOD_ALT) != 0};
    // The text is empty when no text event came with the press.
    return window_stroke_keys(press, text);
}
