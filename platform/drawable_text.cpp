/*
 * Copies text byte by byte, keeping the bytes the font can draw and writing one question mark for
 * any other byte, or for a UTF-8 lead byte together with its continuation bytes.
 */
#include "platform/drawable_text.h"

#include "platform/font.h"

namespace {
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes after a UTF-8 lead byte that belong to its character.
std::size_t continuation_count(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return 0;
}
} // namespace

std::string drawable_text(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= font_first_char && byte <= font_last_char) {
            shown += text[i];
            continue;
        }
        shown += '?';
        const std::size_t wanted = continuation_count(byte);
        std::size_t taken = 0;
        // Only as many continuation bytes as the lead byte announces are swallowed, and only while
        // they are present, so a truncated sequence and a stray continuation byte each give their
        // own "?".
        while (taken < wanted && i + 1 < text.size() && is_continuation(static_cast<unsigned char>(text[i + 1]))) {
            ++i;
            ++taken;
        }
    }
    return shown;
}
