// The built parvane-demo-world run as a child process: its statuses, messages and the
// files each command line leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include "parvane-demo-world/demo_world.h"
#include "tests/program_run.h"
#include "tests/save_state_fixture.h"

namespace {
namespace fs = std::filesystem;
const std::string program = PARVANE_DEMO_WORLD_PATH;
const std::string usage_hint = "Try 'parvane-demo-world --help' for more information.\n";

std::string file_text(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string& demo_text()
{
    static const std::string text = [] {
        const std::vector<std::uint8_t> bytes = make_demo_save_state();
        return std::string(bytes.begin(), bytes.end());
    }();
    return text;
}

// What a folder holds: each entry with "old" or "demo" for the two contents the tests
// write, "->" and the target for a link, "/" for a folder; the folders' contents follow.
std::map<std::string, std::string> folder_contents()
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().string();
        if (entry.is_symlink()) contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) contents[name] = "/";
        else {
            const std::string text = file_text(entry.path());
            contents[name] = text == demo_text() ? "demo" : text == "old" ? "old" : "other";
        }
    }
    return contents;
}

// Every case starts from the same folder: an old file, a link to it, a folder, and a
// folder the unprivileged user may not write into.
void make_starting_folder()
{
    std::ofstream("old.zs4") << "old";
    fs::permissions("old.zs4", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("old.zs4", "link.zs4");
    fs::create_directory("folder");
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // A root run may write anywhere; the unprivileged user needs the folder open to be refused by "locked".
    fs::permissions(".", fs::perms::all);
}

const std::map<std::string, std::string> starting_folder = {
    {"./old.zs4", "old"}, {"./link.zs4", "-> old.zs4"}, {"./folder", "/"}, {"./locked", "/"}};

std::map<std::string, std::string> starting_folder_with(std::map<std::string, std::string> changes)
{
    std::map<std::string, std::string> contents = starting_folder;
    for (const auto& [name, what] : changes) contents[name] = what;
    return contents;
}

struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
    std::map<std::string, std::string> left; // the folder afterwards
    bool as_nobody = false;
    std::string shell_before = {}; // run through sh with this first, e.g. a limit
};

TEST(DemoWorldCommand, TableOfCommandLines)
{
    const std::string hint = usage_hint;
    const Case cases[] = {
        {{"new.zs4"}, 0, "", starting_folder_with({{"./new.zs4", "demo"}})},
        {{"folder/new.zs4"}, 0, "", starting_folder_with({{"./folder/new.zs4", "demo"}})},
        {{"--", "--help"}, 0, "", starting_folder_with({{"./--help", "demo"}})},
        {{"-f", "new.zs4"}, 0, "", starting_folder_with({{"./new.zs4", "demo"}})},
        {{"--force", "old.zs4"}, 0, "", starting_folder_with({{"./old.zs4", "demo"}})},
        {{"old.zs4", "--force"}, 0, "", starting_folder_with({{"./old.zs4", "demo"}})},
        {{"--force", "link.zs4"}, 0, "", starting_folder_with({{"./old.zs4", "demo"}})},
        {{"old.zs4"}, 1, "parvane-demo-world: old.zs4: File exists\n", starting_folder},
        {{"link.zs4"}, 1, "parvane-demo-world: link.zs4: File exists\n", starting_folder},
        {{"folder"}, 1, "parvane-demo-world: folder: Is a directory\n", starting_folder},
        {{"--force", "folder"}, 1, "parvane-demo-world: folder: Is a directory\n", starting_folder},
        {{"nowhere/new.zs4"}, 1, "parvane-demo-world: nowhere/new.zs4: No such file or directory\n", starting_folder},
        {{"old.zs4/new.zs4"}, 1, "parvane-demo-world: old.zs4/new.zs4: Not a directory\n", starting_folder},
        {{"locked/new.zs4"}, 1, "parvane-demo-world: locked/new.zs4: Permission denied\n", starting_folder, true},
        {{"big.zs4"}, 1, "parvane-demo-world: big.zs4: File too large\n", starting_folder, false,
         "trap '' XFSZ; ulimit -f 64;"},
        {{}, 2, "parvane-demo-world: no file given\n" + hint, starting_folder},
        {{"--force"}, 2, "parvane-demo-world: no file given\n" + hint, starting_folder},
        {{"a.zs4", "b.zs4"}, 2, "parvane-demo-world: more than one file given ('b.zs4')\n" + hint, starting_folder},
        {{""}, 2, "parvane-demo-world: empty file name\n" + hint, starting_folder},
        {{"--bogus", "new.zs4"}, 2, "parvane-demo-world: unknown option '--bogus'\n" + hint, starting_folder},
        {{"-x", "new.zs4"}, 2, "parvane-demo-world: unknown option '-x'\n" + hint, starting_folder},
        {{"--force=yes", "new.zs4"}, 2, "parvane-demo-world: option '--force' takes no value\n" + hint, starting_folder},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& argument : c.arguments) what += " '" + argument + "'";
        SCOPED_TRACE("parvane-demo-world" + what);
        TemporaryDirectory directory;
        make_starting_folder();
        ProgramRun run;
        if (c.shell_before.empty()) run = run_program(program, c.arguments, c.as_nobody);
        else run = run_program("/bin/sh", {"-c", c.shell_before + " exec \"$0\" \"$@\"", program, c.arguments.at(0)});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(folder_contents(), c.left);
    }
}

TEST(DemoWorldCommand, ModesOfNewAndReplacedFiles)
{
    TemporaryDirectory directory;
    make_starting_folder();
    const mode_t mask = ::umask(022);
    ASSERT_EQ(run_program(program, {"new.zs4"}).status, 0);
    ASSERT_EQ(run_program(program, {"--force", "old.zs4"}).status, 0);
    ::umask(mask);
    EXPECT_EQ(fs::status("new.zs4").permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status("old.zs4").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(DemoWorldCommand, HelpAndVersionOnStandardOutput)
{
    TemporaryDirectory directory;
    const ProgramRun help = run_program(program, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: parvane-demo-world [OPTIONS] FILE\n")) << help.out;
    for (const char* option : {"--force", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    std::size_t line_start = 0;
    for (std::size_t end; (end = help.out.find('\n', line_start)) != std::string::npos; line_start = end + 1)
        EXPECT_LE(end - line_start, 79u) << help.out.substr(line_start, end - line_start);
    EXPECT_EQ(run_program(program, {"-h"}).out, help.out);

    const ProgramRun version = run_program(program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("parvane-demo-world " PARVANE_VERSION "\n"
                                        "Copyright (C) 2026 the Parvane authors\nLicense MIT"))
        << version.out;
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 3);
    EXPECT_EQ(help.err + version.err, "");
    EXPECT_TRUE(fs::is_empty(".")) << "help and version write no file";
}

// A failed write to standard output is a failure too, not a silent success.
TEST(DemoWorldCommand, HelpIntoAClosedOutputFails)
{
    TemporaryDirectory directory;
    const ProgramRun run = run_program("/bin/sh", {"-c", "exec \"$0\" --help >&-", program});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "parvane-demo-world: write error: Bad file descriptor\n");
}
} // namespace
