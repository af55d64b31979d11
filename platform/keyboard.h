#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

// What poll_key returns: "" (no key), one character, or character 0 and a scan code.
using Key = std::string;

// Scan codes of the extended keys the viewer acts on.
namespace scan {
inline constexpr char up = 0x48, down = 0x50, left = 0x4B, right = 0x4D;
inline constexpr char page_up = 0x49, page_down = 0x51, home = 0x47, end = 0x4F;
} // namespace scan

Key poll_key();
// Before a wait for a fresh key: what was typed ahead does not end the wait, while every
// key a script sent counts.
void discard_typed_ahead_keys();

// The key a queue entry stands for: 0 and 0xE0 (the cursor block) mark extended keys.
Key decode_key(RawKey raw);

// Turns bytes read from a terminal into key presses: ordinary bytes are keys of their
// own, escape sequences of the cursor, paging and function keys become extended keys,
// and an escape with nothing recognisable after it is the Esc key. The bytes are the
// whole input, up to its end; input that comes in reads goes through TerminalKeyDecoder.
std::vector<RawKey> decode_terminal_bytes(std::string_view bytes);
