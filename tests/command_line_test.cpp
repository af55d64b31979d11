/*
 * Tests the viewer's command line parser and its window title. Arguments are passed as main
 * receives them, after the program name. The cases fix the default state file and following, show
 * that help and version outrank other valid arguments but not an earlier error, and give the exact
 * text of each usage error. They also cover how --zoom, --at, --plane, --map-at and --map-size
 * combine. Control characters in names appear as '?' in errors and titles.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/window_title.h"

// Printed when a comparison fails, instead of the record's bytes.
void PrintTo(const ViewerOptions& o, std::ostream* out) { *out << "{" << o.state << (o.follow ? ", follow}" : "}"); }

namespace {
// Taking the vector by value gives writable strings, and they outlive the parse call that reads
// the argv pointers.
ViewerCommandLine parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "parvane");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // As in main, argv[argc] is null.
    argv.push_back(nullptr);
    return parse_viewer_command_line(static_cast<int>(arguments.size()), argv.data());
}

TEST(ViewerCommandLine, TheStateAndFollowing)
{
    struct Case {
        std::vector<std::string> arguments;
        ViewerOptions options;
    };
    // By default the state is som.zs4 with following on. After "--", words are taken as file names
    // even when they look like options.
    const Case cases[] = {
        {{}, {"som.zs4", true}},
        {{"saves/game.zs4"}, {"saves/game.zs4", true}},
        {{"my saves/game 2.zs4"}, {"my saves/game 2.zs4", true}},
        {{"--no-follow"}, {"som.zs4", false}},
        {{"x.zs4", "--no-follow"}, {"x.zs4", false}},
        {{"--", "--no-follow"}, {"--no-follow", true}},
        {{"--", "-h"}, {"-h", true}},
    };
    for (const Case& c : cases) {
        const ViewerCommandLine command = parse(c.arguments);
        ASSERT_EQ(command.request, ViewerRequest::run) << command.error;
        EXPECT_EQ(command.options, c.options);
    }
}

TEST(ViewerCommandLine, HelpAndVersionWinOverEverythingValid)
{
    EXPECT_EQ(parse({"-h"}).request, ViewerRequest::help);
    EXPECT_EQ(parse({"--help"}).request, ViewerRequest::help);
    EXPECT_EQ(parse({"--no-follow", "--help", "a.zs4", "b.zs4"}).request, ViewerRequest::help);
    EXPECT_EQ(parse({"--version"}).request, ViewerRequest::version);
    // An error met before --help still decides the result.
    EXPECT_EQ(parse({"--bogus", "--help"}).request, ViewerRequest::usage_error)
        << "an error before --help still counts";
}

TEST(ViewerCommandLine, UsageErrorsNameWhatWasWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A second file name with a space or newline is quoted in shell style, and an escape character
    // becomes '?'. With "-hx", h is accepted and x reported, while "--bogus=1" is named without
    // its value.
    const Case cases[] = {
        {{"a.zs4", "b.zs4"}, "more than one save state given: b.zs4"},
        {{"a.zs4", "b c.zs4\n"}, "more than one save state given: 'b c.zs4'$'\\n'"},
        {{"--bo\x1b[2Jgus"}, "unknown option '--bo?[2Jgus'"},
        {{"-\x1b"}, "unknown option '-?'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-x'"},
        {{"--no-follow=yes"}, "option '--no-follow' takes no value"},
        {{"--help=me"}, "option '--help' takes no value"},
        {{""}, "empty file name"},
        // --zoom and --at refused as the go-to prompt refuses them.
        {{"--zoom", "3"}, "--zoom takes 8, 4 or 2, not 3"},
        {{"--zoom", "16"}, "--zoom takes 8, 4 or 2, not 16"},
        {{"--zoom", "4x"}, "--zoom takes 8, 4 or 2, not 4x"},
        {{"--zoom="}, "--zoom takes 8, 4 or 2, not ''"},
        {{"--zoom"}, "option '--zoom' needs a value"},
        {{"--at"}, "option '--at' needs a value"},
        {{"--at", "246"}, "--at takes COL,ROW, not 246"},
        {{"--at", "a b"}, "--at takes COL,ROW, not 'a b'"},
        {{"--at", "-1,2"}, "--at takes COL,ROW, not -1,2"},
        {{"--at", "40000,1"}, "--at 40000,1: a number over 32767"},
        {{"--at", "600,10"}, "--at 600,10: no such cell; the map has 512 columns and 102 rows"},
        {{"--plane", "--at", "128,0"}, "--at 128,0: no such cell; the map has 128 columns and 128 rows"},
        {{"--at", "0,102", "--map-at", "0", "--map-size", "31x11"},
         "--at 0,102: no such cell; the map has 31 columns and 11 rows"},
    };
    for (const Case& c : cases) {
        const ViewerCommandLine command = parse(c.arguments);
        EXPECT_EQ(command.request, ViewerRequest::usage_error) << c.arguments.front();
        EXPECT_EQ(command.error, c.error);
    }
}

TEST(ViewerCommandLine, HelpText)
{
    EXPECT_TRUE(std::string(viewer_usage).starts_with("Usage: parvane [OPTIONS] [STATE]\n"));
    EXPECT_NE(std::string(viewer_usage).find("--no-follow"), std::string::npos);
}

TEST(WindowTitle, TheFileNameWithoutItsFolder)
{
    struct Case {
        const char* path;
        const char* title;
    };
    // The title keeps the part after the last slash, but a path ending in a slash stays whole.
    // Control characters become '?' while UTF-8 letters are kept.
    const Case cases[] = {
        {"som.zs4", "Parvane - som.zs4"},
        {"saves/som.zs4", "Parvane - som.zs4"},
        {"/home/me/my saves/game 2.zs4", "Parvane - game 2.zs4"},
        {"./som.zs4", "Parvane - som.zs4"},
        {"saves/", "Parvane - saves/"},
        {"saves/\x1b]0;owned\a K\xC3\xA4se.zs4", "Parvane - ?]0;owned? K\xC3\xA4se.zs4"},
    };
    for (const Case& c : cases) EXPECT_EQ(window_title(c.path), c.title) << c.path;
}
TEST(ViewerCommandLine, AtAndZoomAsTheMapAllows)
{
    struct Case {
        std::vector<std::string> arguments;
        std::int16_t cell_size;
        bool at_given;
        std::int16_t col, row;
    };
    // The cell size defaults to 8. --zoom and --at accept a separate value or the "=" form, and
    // the last cell, 511,101, is accepted.
    const Case cases[] = {
        {{}, 8, false, 0, 0},
        {{"--zoom", "4"}, 4, false, 0, 0},
        {{"--zoom=2"}, 2, false, 0, 0},
        {{"--zoom", "8"}, 8, false, 0, 0},
        {{"--at", "246,44"}, 8, true, 246, 44},
        {{"--at=511,101", "--zoom", "2", "x.zs4"}, 2, true, 511, 101},
        {{"--plane", "--at", "127,127"}, 8, true, 127, 127},
        {{"--map-at", "0", "--map-size", "31x11", "--at", "30,10"}, 8, true, 30, 10},
    };
    for (const Case& c : cases) {
        const ViewerCommandLine command = parse(c.arguments);
        ASSERT_EQ(command.request, ViewerRequest::run) << command.error;
        EXPECT_EQ(command.options.cell_size, c.cell_size);
        EXPECT_EQ(command.options.at_given, c.at_given);
        EXPECT_EQ(command.options.at_col, c.col);
        EXPECT_EQ(command.options.at_row, c.row);
    }
}
} // namespace
