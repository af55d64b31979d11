// Terminals send the keys of the cursor block and the function keys as escape
// sequences; the viewer expects them as extended keys with their PC scan codes.
#include <cstdint>

#include "platform/keyboard.h"
#include "platform/terminal_key_decoder.h"

namespace {
constexpr std::uint8_t esc = raw_key::escape.char_code;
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
    case 'E': return extended(scan::keypad_5);
    case 'H': return extended(scan::home);
    case 'F': return extended(scan::end);
    case 'P': return extended(scan::function_key(1));
    case 'Q': return extended(scan::function_key(2));
    case 'R': return extended(scan::function_key(3));
    case 'S': return extended(scan::function_key(4));
    default: return unknown_key;
    }
}

// "ESC O x": the keypad in application mode sends its keys so, apart from the letters
// the cursor and function keys share with it; Enter there is Enter, and the others the
// characters they type.
RawKey ss3_key(char letter)
{
    if (letter == 'M') return raw_key::enter;
    if (letter >= 'p' && letter <= 'y') return {static_cast<std::uint8_t>('0' + letter - 'p'), 0};
    switch (letter) {
    case 'X': return {'=', 0};
    case 'j': return {'*', 0};
    case 'k': return {'+', 0};
    case 'l': return {',', 0};
    case 'm': return {'-', 0};
    case 'n': return {'.', 0};
    case 'o': return {'/', 0};
    default: return letter_key(letter);
    }
}

// "ESC [ n ~" sequences, by their first number.
RawKey tilde_key(int number)
{
    switch (number) {
    case 1:
    case 7: return extended(scan::home);
    case 4:
    case 8: return extended(scan::end);
    case 2: return extended(scan::insert);
    case 3: return extended(scan::del);
    case 5: return extended(scan::page_up);
    case 6: return extended(scan::page_down);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return extended(scan::function_key(number - 10));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return extended(scan::function_key(number - 11));
    case 23:
    case 24: return extended(scan::function_key(number - 12));
    default: return unknown_key;
    }
}

// The key at the start of the bytes and how many bytes it takes. Length 0: the bytes end
// inside a sequence and the next read may finish it; at the end of the input there is no
// next read, and the sequence is taken as it stands.
struct Step {
    RawKey key;
    std::size_t length;
};

Step first_key(std::string_view bytes, bool at_end)
{
    constexpr Step unfinished{unknown_key, 0};
    const std::size_t size = bytes.size();
    const auto byte = static_cast<std::uint8_t>(bytes[0]);
    if (byte != esc) return {{byte, 0}, 1};
    if (size == 1) return at_end ? Step{{esc, 0}, 1} : unfinished;
    if (bytes[1] != '[' && bytes[1] != 'O') return {{esc, 0}, 1};
    std::size_t i = 2;
    if (i == size) return at_end ? Step{unknown_key, i} : unfinished;
    if (bytes[1] == 'O') return {ss3_key(bytes[i]), i + 1}; // SS3: one letter follows
    if (bytes[i] == '[') {                                  // the Linux console's F1..F5: ESC [ [ A..E
        if (++i == size) return at_end ? Step{unknown_key, i} : unfinished;
        const char letter = bytes[i];
        return {letter >= 'A' && letter <= 'E' ? extended(scan::function_key(1 + letter - 'A')) : unknown_key, i + 1};
    }
    // CSI: parameters and intermediates, then one final byte.
    int number = 0;
    bool first_parameter = true;
    while (i < size && bytes[i] >= 0x20 && bytes[i] <= 0x3F) {
        const char c = bytes[i++];
        if (c == ';') first_parameter = false;
        if (first_parameter && c >= '0' && c <= '9' && number < 1000) number = number * 10 + (c - '0');
        if (i == longest_sequence_bytes) return {unknown_key, i};
    }
    if (i == size) return at_end ? Step{unknown_key, i} : unfinished;
    const char final_byte = bytes[i];
    return {final_byte == '~' ? tilde_key(number) : letter_key(final_byte), i + 1};
}

// Takes every key the pending bytes hold; at the end of the input that is all of them.
std::vector<RawKey> take_keys(TerminalKeyDecoder& decoder, bool at_end)
{
    std::vector<RawKey> keys;
    const std::string_view bytes = decoder.pending;
    std::size_t taken = 0;
    while (taken < bytes.size()) {
        const Step step = first_key(bytes.substr(taken), at_end);
        if (step.length == 0) break;
        keys.push_back(step.key);
        taken += step.length;
    }
    decoder.pending.erase(0, taken);
    return keys;
}
} // namespace

std::vector<RawKey> feed_terminal_bytes(TerminalKeyDecoder& decoder, std::string_view bytes, std::int64_t now_ms)
{
    if (bytes.empty()) return {};
    decoder.pending.append(bytes);
    decoder.last_byte_ms = now_ms;
    return take_keys(decoder, false);
}

bool terminal_sequence_pending(const TerminalKeyDecoder& decoder) { return !decoder.pending.empty(); }

std::int64_t lone_escape_wait_ms(const TerminalKeyDecoder& decoder, std::int64_t now_ms)
{
    if (!terminal_sequence_pending(decoder)) return -1;
    const std::int64_t waited_ms = now_ms - decoder.last_byte_ms;
    return waited_ms >= lone_escape_ms ? 0 : lone_escape_ms - waited_ms;
}

std::vector<RawKey> flush_terminal_keys(TerminalKeyDecoder& decoder) { return take_keys(decoder, true); }

std::vector<RawKey> decode_terminal_bytes(std::string_view bytes)
{
    TerminalKeyDecoder decoder;
    std::vector<RawKey> keys = feed_terminal_bytes(decoder, bytes, 0);
    const std::vector<RawKey> rest = flush_terminal_keys(decoder);
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}
