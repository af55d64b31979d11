/*
 * text_piece_at takes one well-formed UTF-8 character at a position, or a single byte when none
 * starts there, and marks it printable only when it is well formed and not a C0 or C1 control.
 */
#include "platform/utf8_character.h"

std::size_t utf8_character_length(std::string_view text)
{
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t lowest = 0; // the smallest code that needs this many bytes
    if (lead < 0x80) return 1;
    // Leads 0xC0, 0xC1 and 0xF5 up would only start overlong or too-large codes.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, lowest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, lowest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, lowest = 0x10000;
    else
        return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    const char32_t code = utf8_character_code(text.substr(0, length));
    // Rejects overlong forms, e.g. E0 80 80 decodes to 0, below 0x800; also codes past U+10FFFF
    // and UTF-16 surrogates.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

char32_t utf8_character_code(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead;
    // The lead keeps its low 7 - size bits: for 3 bytes, 0x7F >> 3 = 0x0F.
    char32_t code = lead & (0x7F >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i)
        code = code << 6 | (static_cast<unsigned char>(character[i]) & 0x3F);
    return code;
}

bool is_control_character(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

TextPiece text_piece_at(std::string_view text, std::size_t at)
{
    const std::size_t length = utf8_character_length(text.substr(at));
    if (length == 0) return {text.substr(at, 1), false};
    return {text.substr(at, length), !is_control_character(utf8_character_code(text.substr(at, length)))};
}
