#pragma once
// A word as a POSIX shell reads it back unchanged: plain when every character is safe,
// else in single quotes. Control characters become '?', so a name cannot carry a
// terminal's escape sequence, and the result is one line.
#include <string>
#include <string_view>

std::string shell_quoted(std::string_view word);
