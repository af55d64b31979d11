#pragma once
#include <cstdint>
#include <string>

#include "platform/host.h"

// What poll_key returns: "" (no key), one character, or character 0 and a scan code.
using Key = std::string;

// The PC keyboard's scan codes, the one place a key's number is written.
namespace scan {
inline constexpr std::uint8_t escape = 0x01, backspace = 0x0E, tab = 0x0F, enter = 0x1C;
inline constexpr std::uint8_t home = 0x47, up = 0x48, page_up = 0x49, left = 0x4B, keypad_5 = 0x4C, right = 0x4D;
inline constexpr std::uint8_t end = 0x4F, down = 0x50, page_down = 0x51, insert = 0x52, del = 0x53;
// F1 to F10 follow one another; F11 and F12 came later and sit apart.
inline constexpr std::uint8_t f1 = 0x3B, f11 = 0x85, f12 = 0x86;
inline constexpr std::uint8_t function_key(int number) // 1 to 12
{
    return number <= 10 ? static_cast<std::uint8_t>(f1 + number - 1) : static_cast<std::uint8_t>(f11 + number - 11);
}
} // namespace scan

// The character code of an extended key of the cursor block, which keeps it apart from
// the same key on the keypad (character 0).
inline constexpr std::uint8_t cursor_block = 0xE0;

// The keys that are a character and a scan code at once.
namespace raw_key {
inline constexpr RawKey escape{27, scan::escape}, enter{13, scan::enter}, backspace{8, scan::backspace},
    tab{9, scan::tab};
} // namespace raw_key

Key poll_key();
// Before a wait for a fresh key: what was typed ahead does not end the wait, while every
// key a script sent counts.
void discard_typed_ahead_keys();

// The key a queue entry stands for: 0 and 0xE0 (the cursor block) mark extended keys.
Key decode_key(RawKey raw);
