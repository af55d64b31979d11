#pragma once
// One character of UTF-8 text, as the C library's UTF-8 locales read it.
#include <string_view>

// The bytes of the character that begins the text: 1 to 4, or 0 when those bytes are no
// character (a stray continuation byte, a sequence cut short, too long a form, a
// surrogate, a code past U+10FFFF).
std::size_t utf8_character_length(std::string_view text);
// The code of a whole character of utf8_character_length bytes.
char32_t utf8_character_code(std::string_view character);
// The C0 controls, DEL and the C1 controls: the codes a terminal takes as commands.
bool is_control_character(char32_t code);

// One character of a name as a terminal would show it: a whole UTF-8 character, or a byte
// that is no text, taken alone; neither a control nor such a byte is printable.
struct TextPiece {
    std::string_view bytes;
    bool printable = true;
};
// The piece that begins at byte `at` of the text.
TextPiece text_piece_at(std::string_view text, std::size_t at);
