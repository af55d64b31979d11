#pragma once
#include <string_view>

// A message on text row 25, columns 1..39, in text_colour; column 40 is never written.
void status_line(std::string_view message);
// Discards the keys already pressed, then waits for one fresh key press and discards it too.
void wait_key();
// Closes any open file, puts the start console back and ends the run with status 0.
[[noreturn]] void end_program();
