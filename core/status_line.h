#pragma once
#include <string_view>

// A message on text row 25, columns 1..39, in text_colour; column 40 is never written.
void status_line(std::string_view message);
