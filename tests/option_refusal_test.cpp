/*
 * Checks option_refusal, which builds the message refusing a command-line option from a
 * getopt_long-style result (':' for a missing value, '?' otherwise), the option's value, the word
 * it came from and a flag. Long options are named from the word up to any '=', short ones from the
 * option character, and unprintable bytes show as '?'.
 */
#include <gtest/gtest.h>

#include "platform/option_refusal.h"

namespace {
TEST(OptionRefusal, NamesTheOptionAsWrittenAndNeverPassesAControlCharacter)
{
    constexpr int output_option = 300; // a long-only option's value, as a program numbers them
    struct Case {
        int returned;
        int option;
        const char* word;
        // True where the refusal is that the option takes no value.
        bool flag;
        const char* message;
    };
    const Case cases[] = {
        {':', 'o', "-o", false, "option '-o' needs a value"},
        {':', 'o', "-qo", false, "option '-o' needs a value"},
        {':', output_option, "--output", false, "option '--output' needs a value"},
        {':', 'o', "--out", false, "option '--out' needs a value"},
        {'?', 0, "--bogus", false, "unknown option '--bogus'"},
        {'?', 0, "--bogus=1", false, "unknown option '--bogus'"},
        {'?', 0, "--bo\x1b[2Jgus", false, "unknown option '--bo?[2Jgus'"},
        {'?', 'q', "--quiet=yes", true, "option '--quiet' takes no value"},
        {'?', 'q', "--quiet=a=\x1b", true, "option '--quiet' takes no value"},
        {'?', output_option, "--pl\xC2\x9B=1", true, "option '--pl?' takes no value"},
        {'?', 'x', "-x", false, "unknown option '-x'"},
        {'?', 'x', "-qx", false, "unknown option '-x'"},
        {'?', 'x', "--quiet", false, "unknown option '-x'"}, // -xq: getopt_long is still inside the word
        {'?', '\x1b', "-\x1b", false, "unknown option '-?'"},
        {'?', static_cast<char>('\xFF'), "-\xFF", false, "unknown option '-?'"},
    };
    // Streaming the word names the failing case.
    for (const Case& c : cases) EXPECT_EQ(option_refusal(c.returned, c.option, c.word, c.flag), c.message) << c.word;
}
} // namespace
