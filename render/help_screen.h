#pragma once
// Every key and pointer action, as text on the screen for a user without the terminal's banner.
#include <span>
#include <string_view>

// At most 24 lines of at most 39 characters, from text column 2.
std::span<const std::string_view> help_lines();

// The lines on colour 0 in text_colour, the status row blank.
void draw_help_screen();
