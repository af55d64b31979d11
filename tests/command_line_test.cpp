#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/window_title.h"

// Printed when a comparison fails, instead of the record's bytes.
void PrintTo(const ViewerOptions& o, std::ostream* out) { *out << "{" << o.state << (o.follow ? ", follow}" : "}"); }

namespace {
ViewerCommandLine parse(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "parvane");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return parse_viewer_command_line(static_cast<int>(arguments.size()), argv.data());
}

TEST(ViewerCommandLine, TheStateAndFollowing)
{
    struct Case {
        std::vector<std::string> arguments;
        ViewerOptions options;
    };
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
    EXPECT_EQ(parse({"--bogus", "--help"}).request, ViewerRequest::usage_error)
        << "an error before --help still counts";
}

TEST(ViewerCommandLine, UsageErrorsNameWhatWasWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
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
} // namespace
