/*
 * Checks shell_quoted against one table of names in two ways: as fixed expected strings, and
 * against what ls prints with --quoting-style=shell-escape for a real file of each name. The rows
 * cover plain names left bare, single-quoted names, and an apostrophe put in double quotes or
 * spliced in as '\''. They also cover control bytes and bytes that are not valid UTF-8, written as
 * $'...' letter or octal escapes, and valid UTF-8 kept as it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/shell_quote.h"
#include "tests/program_run.h"
#include "tests/save_state_fixture.h"

namespace {
struct Case {
    std::string name;
    std::string quoted;
};

// Names that need nothing, each kind of trouble, and the places where only the position
// matters ("#" and "~" begin a word, "{" and "}" alone).
const Case cases[] = {
    {"som.zs4", "som.zs4"},
    {"saves-2,old:1%+_@]", "saves-2,old:1%+_@]"},
    {"a b.zs4", "'a b.zs4'"},
    {"it's.zs4", "\"it's.zs4\""},
    {"'", "\"'\""},
    {"it's b", "\"it's b\""},
    {"it's\"b", "'it'\\''s\"b'"},
    {"it's#", "'it'\\''s#'"},
    {"#it's", "\"#it's\""},
    {"a\"b", "'a\"b'"},
    {"$HOME", "'$HOME'"},
    {"a!b", "'a!b'"},
    {"a&b", "'a&b'"},
    {"(a)", "'(a)'"},
    {"a*", "'a*'"},
    {"a;b", "'a;b'"},
    {"<a>", "'<a>'"},
    {"a=b", "'a=b'"},
    {"a?", "'a?'"},
    {"[a]", "'[a]'"},
    {"a\\b", "'a\\b'"},
    {"a^b", "'a^b'"},
    {"`a`", "'`a`'"},
    {"a|b", "'a|b'"},
    {"#a", "'#a'"},
    {"a#", "a#"},
    {"~a", "'~a'"},
    {"a~", "a~"},
    {"{", "'{'"},
    {"}", "'}'"},
    {"{}", "{}"},
    {"a{b}", "a{b}"},
    {"-x", "-x"},
    {"a\nb", "'a'$'\\n''b'"},
    {"\n", "''$'\\n'"},
    {"a\n", "'a'$'\\n'"},
    {"\n\n", "''$'\\n\\n'"},
    {"\a\b\f\r\t\v", "''$'\\a\\b\\f\\r\\t\\v'"},
    {"\x1b]0;owned\a.zs4", "''$'\\033'']0;owned'$'\\a''.zs4'"},
    {"\x1b[2J", "''$'\\033''[2J'"},
    {"del\x7f", "'del'$'\\177'"},
    {"a\n'b", "'a'$'\\n'\\''b'"},
    {"K\xC3\xA4se.zs4", "K\xC3\xA4se.zs4"},
    {"\xE2\x82\xAC \xF0\x9F\x98\x80", "'\xE2\x82\xAC \xF0\x9F\x98\x80'"},
    {"\xC3\xA4's", "\"\xC3\xA4's\""},
    {"c1\xC2\x9B", "'c1'$'\\302\\233'"},
    {"bad\xFF", "'bad'$'\\377'"},
    {"cut\xC3", "'cut'$'\\303'"},
    {"cut\xC3z", "'cut'$'\\303''z'"},
    {"\xA4\xA4", "''$'\\244\\244'"},
    {"long\xC0\xAF", "'long'$'\\300\\257'"},
    {"surrogate\xED\xA0\x80", "'surrogate'$'\\355\\240\\200'"},
    {"", "''"},
};

TEST(ShellQuoted, QuotesWhatTheShellWouldReadOtherwise)
{
    for (const Case& c : cases) EXPECT_EQ(shell_quoted(c.name), c.quoted) << c.name;
}

// The same names made as files and listed by ls itself, in a UTF-8 locale.
TEST(ShellQuoted, WritesNamesAsLsDoes)
{
    const TemporaryDirectory temporary;
    const std::filesystem::path& folder = temporary.path();
    for (const Case& c : cases) {
        // No file can have an empty name, so that row is checked only by the first test.
        if (c.name.empty()) continue;
        std::ofstream(folder / c.name).put('x');
        // env -C runs ls inside the folder, so the name is listed exactly as given. LC_ALL=C.UTF-8
        // makes ls read the multibyte rows as characters, and "--" stops "-x" from being taken as
        // an option.
        const ProgramRun ls = run_program("/usr/bin/env", {"-C", folder.string(), "LC_ALL=C.UTF-8", "ls",
                                                           "--quoting-style=shell-escape", "--", c.name});
        ASSERT_EQ(ls.status, 0) << ls.err;
        EXPECT_EQ(ls.out, shell_quoted(c.name) + "\n") << c.name;
        // Each file is removed after its listing, so the folder holds nothing from earlier rows.
        std::filesystem::remove(folder / c.name);
    }
}
} // namespace
