/*
 * Builds the --version text and the usage-error hint from the program's name.
 */
#include "platform/version_text.h"

std::string version_text(std::string_view program)
{
    // Adjacent literals and the version macro join at compile time, so the macro must expand to a
    // string literal.
    return std::string(program) + " " PARVANE_VERSION "\n" +
           "Copyright (C) 2026 the Parvane authors\n"
           "License MIT: <https://opensource.org/licenses/MIT>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string try_help_line(std::string_view program)
{
    const std::string name(program);
    return name + ": Try '" + name + " --help' for more information.\n";
}
