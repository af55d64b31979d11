#pragma once
// What a program says when getopt_long refuses an option, in the same words for every
// program, the option echoed as the user wrote it but never a control character.
#include <string>
#include <string_view>

// getopt_long returned `returned` (':' for a missing value, else '?'), set optopt to
// `option` and stopped after `word` (argv[optind - 1]); `flag` tells that `option` is
// one of the program's options that take no value.
std::string option_refusal(int returned, int option, std::string_view word, bool flag);
