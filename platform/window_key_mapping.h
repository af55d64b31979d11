#pragma once
// The window's keyboard as the PC keyboard queue would hold it. A key that types a
// character arrives as the text the keyboard layout makes of it, so `?` is "?" whatever
// key and Shift it took; the key press itself gives only the keys that type nothing:
// the cursor block, the function keys, Esc, Enter, Backspace, Tab and Ctrl with a letter.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/host.h"

// Where a key sits: the USB keyboard usage number, which the window reports as the key's
// scan code whatever the layout.
namespace usb_key {
inline constexpr int enter = 0x28, escape = 0x29, backspace = 0x2A, tab = 0x2B;
inline constexpr int f1 = 0x3A, f10 = 0x43, f11 = 0x44, f12 = 0x45;
inline constexpr int insert = 0x49, home = 0x4A, page_up = 0x4B, del = 0x4C, end = 0x4D, page_down = 0x4E;
inline constexpr int right = 0x4F, left = 0x50, down = 0x51, up = 0x52;
inline constexpr int keypad_enter = 0x58, keypad_1 = 0x59, keypad_2 = 0x5A, keypad_3 = 0x5B, keypad_4 = 0x5C;
inline constexpr int keypad_6 = 0x5E, keypad_7 = 0x5F, keypad_8 = 0x60, keypad_9 = 0x61, keypad_0 = 0x62;
inline constexpr int keypad_period = 0x63;
} // namespace usb_key

// One key press in the window, in plain fields.
struct WindowKeyPress {
    int usb_usage = 0;           // where the key sits
    std::uint32_t character = 0; // what the layout makes of it without Shift: 'q', 27 for Esc; 0 for none
    bool ctrl = false, alt = false;
};

// The keys of one stroke: a key press and the text it typed, which the window hands over
// right after it ("" for none). What was typed wins: the keypad's 8 is "8" when Num Lock
// made it type and Up when it typed nothing, whatever the window believes of Num Lock.
std::vector<RawKey> window_stroke_keys(const WindowKeyPress& press, std::string_view text);

// The keys a piece of typed text (UTF-8) brings on its own, as an input method may hand
// it over: one for each character of printable ASCII; others, which no key of the
// viewer's uses, bring none.
std::vector<RawKey> window_text_keys(std::string_view utf8);
