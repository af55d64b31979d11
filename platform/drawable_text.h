#pragma once
// Text from outside, such as a file name, as the screen's font can draw it.
#include <string>
#include <string_view>

// Every character the font has no glyph for becomes one "?": a control character, a byte
// that is no text, or a whole UTF-8 sequence, so that "Käse" shows as "K?se".
std::string drawable_text(std::string_view text);
