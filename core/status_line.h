#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Text in the columns from column on of text row 25, cut to their number or filled up
// with blanks, in text_colour.
void status_row_text(std::int16_t column, std::size_t columns, std::string_view text);

// A message on text row 25, columns 1..39, in text_colour; column 40 is never written.
void status_line(std::string_view message);
