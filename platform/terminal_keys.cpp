// Terminals send the keys of the cursor block and the function keys as escape
// sequences; the viewer expects them as extended keys with their PC scan codes.
#include <cstdint>

#include "platform/keyboard.h"

namespace {
constexpr std::uint8_t esc = 27;
// A sequence we recognise as a key but do not know: still a key press for "press any key".
constexpr RawKey unknown_key{0, 0};

RawKey extended(std::uint8_t scan_code) { return {0, scan_code}; }

// The final letter of "ESC [ A" or "ESC O A" style sequences.
RawKey letter_key(char letter)
{
    switch (letter) {
    case 'A': return extended(scan::up);
    case 'B': return extended(scan::down);
    case 'C': return extended(scan::right);
    case 'D': return extended(scan::left);
    case 'E': return extended(0x4C); // keypad 5
    case 'H': return extended(scan::home);
    case 'F': return extended(scan::end);
    case 'P': return extended(0x3B); // F1..F4
    case 'Q': return extended(0x3C);
    case 'R': return extended(0x3D);
    case 'S': return extended(0x3E);
    default: return unknown_key;
    }
}

// "ESC [ n ~" sequences, by their first number.
RawKey tilde_key(int number)
{
    switch (number) {
    case 1: case 7: return extended(scan::home);
    case 4: case 8: return extended(scan::end);
    case 2: return extended(0x52); // Insert
    case 3: return extended(0x53); // Delete
    case 5: return extended(scan::page_up);
    case 6: return extended(scan::page_down);
    case 11: case 12: case 13: case 14: return extended(static_cast<std::uint8_t>(0x3B + number - 11));
    case 15: return extended(0x3F);
    case 17: case 18: case 19: case 20: case 21: return extended(static_cast<std::uint8_t>(0x40 + number - 17));
    case 23: return extended(0x85);
    case 24: return extended(0x86);
    default: return unknown_key;
    }
}
} // namespace

std::vector<RawKey> decode_terminal_bytes(std::string_view bytes)
{
    std::vector<RawKey> keys;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = static_cast<std::uint8_t>(bytes[i++]);
        const bool introducer = i < bytes.size() && (bytes[i] == '[' || bytes[i] == 'O');
        if (byte != esc || !introducer) {
            keys.push_back({byte, 0});
            continue;
        }
        const char kind = bytes[i++];
        if (kind == 'O') { // SS3: one letter follows
            keys.push_back(i < bytes.size() ? letter_key(bytes[i++]) : unknown_key);
            continue;
        }
        if (i < bytes.size() && bytes[i] == '[') { // the Linux console's F1..F5: ESC [ [ A..E
            ++i;
            const char letter = i < bytes.size() ? bytes[i++] : '\0';
            keys.push_back(letter >= 'A' && letter <= 'E' ? extended(static_cast<std::uint8_t>(0x3B + (letter - 'A'))) : unknown_key);
            continue;
        }
        // CSI: parameters and intermediates, then one final byte.
        int number = 0;
        bool first_parameter = true;
        while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) {
            const char c = bytes[i++];
            if (c == ';') first_parameter = false;
            if (first_parameter && c >= '0' && c <= '9' && number < 1000) number = number * 10 + (c - '0');
        }
        if (i == bytes.size()) {
            keys.push_back(unknown_key);
            break;
        }
        const char final_byte = bytes[i++];
        keys.push_back(final_byte == '~' ? tilde_key(number) : letter_key(final_byte));
    }
    return keys;
}
