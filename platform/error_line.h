#pragma once
#include <string_view>

// The name that begins each line the run leaves on standard error; empty: none, for a
// program whose messages name it themselves.
extern std::string_view program_name;

// One line on standard error, begun with program_name when the program has one.
void print_error_line(std::string_view message);
