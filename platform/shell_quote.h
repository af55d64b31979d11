#pragma once
// A file name on standard error as the shell reads it and as coreutils' ls shows it.
#include <string>
#include <string_view>

// The name as ls --quoting-style=shell-escape writes it in a UTF-8 locale: unchanged when
// no character in it needs quoting; otherwise in single quotes, with a quote as '\'' and
// each control character or byte that is no text as a $'...' escape, so that none of them
// reaches the terminal; in double quotes when its only trouble is an apostrophe.
std::string shell_quoted(std::string_view name);
