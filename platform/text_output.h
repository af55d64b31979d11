#pragma once
// Text on the graphics screen's 40 x 25 grid and on the start console.
#include <cstdint>
#include <string>
#include <string_view>

void set_text_colour(std::int16_t colour);
void locate_text(std::int16_t row, std::int16_t column);
void print_text(std::string_view text, bool line_end);
void print_number(std::int16_t value);

// "-5 ", " 0 ", " 236 ": sign place, digits, one trailing space.
std::string number_text(std::int16_t value);
