/*
 * Checks that version_text gives a program's name and PARVANE_VERSION on its first line, followed
 * by the same fixed lines for each of three programs. It also checks that try_help_line starts
 * with the program's name and names that program's --help option.
 */
#include <gtest/gtest.h>

#include "platform/version_text.h"

namespace {
TEST(VersionText, TheNameAndVersionThenTheSameLinesForEveryProgram)
{
    const std::string shared =
        "Copyright (C) 2026 the Parvane authors\n"
        "License MIT: <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n";
    for (const char* program : {"parvane", "parvane-export", "parvane-demo-world"})
        EXPECT_EQ(version_text(program), std::string(program) + " " PARVANE_VERSION "\n" + shared);
}

TEST(VersionText, TheTryHelpLineBeginsWithTheProgramsName)
{
    EXPECT_EQ(try_help_line("parvane"), "parvane: Try 'parvane --help' for more information.\n");
    EXPECT_EQ(try_help_line("parvane-export"), "parvane-export: Try 'parvane-export --help' for more information.\n");
}
} // namespace
