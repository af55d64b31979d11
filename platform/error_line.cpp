/*
 * Prefixes each message with program_name and writes it to standard error as one line through a
 * single write_all call.
 */
#include "platform/error_line.h"

#include <string>
#include <unistd.h>

#include "platform/write_all.h"

std::string_view program_name;

void print_error_line(std::string_view message)
{
    std::string line;
    if (!program_name.empty()) line = std::string(program_name) + ": ";
    line += std::string(message) + "\n";
    write_all(STDERR_FILENO, line.data(), line.size());
}
