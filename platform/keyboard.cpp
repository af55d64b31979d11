/*
 * Turns host key entries into Key strings; an empty string means none was pending.
 */
#include "platform/keyboard.h"

Key decode_key(RawKey raw)
{
    // Keypad and cursor-block keys both decode to character 0 plus the same scan code.
    if (raw.char_code == 0 || raw.char_code == cursor_block) return Key{'\0', static_cast<char>(raw.scan_code)};
    return Key(1, static_cast<char>(raw.char_code));
}

void discard_typed_ahead_keys() { host_discard_typed_ahead_keys(); }

Key poll_key()
{
    RawKey raw{};
    if (!host_next_key(raw)) return "";
    return decode_key(raw);
}
