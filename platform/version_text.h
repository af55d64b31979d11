#pragma once
// What the three programs say about themselves, in one voice.
#include <string>
#include <string_view>

// The --version text: the program's name and version, then the copyright and licence
// lines every program of the package shares.
std::string version_text(std::string_view program);

// The line after a usage error, begun with the program's name as every line on standard
// error is: "parvane-export: Try 'parvane-export --help' for more information.\n".
std::string try_help_line(std::string_view program);
