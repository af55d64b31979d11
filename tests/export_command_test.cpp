// The built parvane-export run as a child process: its outputs, messages and statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "tests/png_reader.h"
#include "tests/program_run.h"
#include "tests/view_picture.h"

namespace {
const std::string program = PARVANE_EXPORT_PATH;
const std::string usage_hint = "Try 'parvane-export --help' for more information.\n";

std::set<std::string> folder_contents()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) names.insert(entry.path().string());
    return names;
}

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override { write_file("som.zs4", patterned_save_state().bytes()); }
    TemporaryDirectory directory;
};

TEST_F(ExportCommand, WritesEachPictureAndNamesItWithItsSize)
{
    const ProgramRun run = run_program(program, {"--tiles", "t.png", "--palette", "p.png", "--overview", "o.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "map.png: 4096 x 816\nt.png: 128 x 128\np.png: 128 x 128\no.png: 512 x 102\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./map.png", "./t.png", "./p.png", "./o.png"}));
    for (const char* name : {"map.png", "t.png", "p.png", "o.png"}) EXPECT_TRUE(read_png(name).readable) << name;
    EXPECT_EQ(file_bytes("som.zs4"), patterned_save_state().bytes()) << "the save state changed";
}

TEST_F(ExportCommand, QuietScaledAndFromAnotherStateName)
{
    std::filesystem::rename("som.zs4", "world.state");
    const ProgramRun run = run_program(program, {"-q", "--scale", "2", "-o", "big.png", "world.state"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const StoredPng png = read_png("big.png");
    EXPECT_EQ(png.width_px, 8192);
    EXPECT_EQ(png.height_px, 1632);
}

TEST_F(ExportCommand, ReplacesAnOlderPicture)
{
    write_file("map.png", {'o', 'l', 'd'});
    const ProgramRun run = run_program(program, {"-q"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_png("map.png").width_px, 4096);
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./map.png"}));
}

TEST_F(ExportCommand, ShortStateIsReadWithOneWarning)
{
    SaveState state = patterned_save_state();
    state.length = 150000;
    write_file("som.zs4", state.bytes());
    const ProgramRun run = run_program(program, {"-q"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "parvane-export: som.zs4: warning: 49699 bytes missing at the end, read as 0\n");
    EXPECT_TRUE(read_png("map.png").readable);
}

TEST_F(ExportCommand, HelpAndVersionOnStandardOutput)
{
    const ProgramRun help = run_program(program, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: parvane-export [OPTIONS] [STATE]\n")) << help.out;
    for (const char* option : {"--output", "--tiles", "--palette", "--overview", "--scale", "--quiet", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const ProgramRun version = run_program(program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("parvane-export ")) << version.out;
    EXPECT_EQ(help.err + version.err, "");
    EXPECT_EQ(folder_contents(), std::set<std::string>{"./som.zs4"});
}

// Every failure: its status, its one message, and no file made, not even a temporary one.
TEST_F(ExportCommand, FailuresReportAndCreateNothing)
{
    std::filesystem::create_directory("folder.zs4");
    write_file("locked.zs4", patterned_save_state().bytes());
    std::filesystem::permissions("locked.zs4", std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("som.zs4", "link.png");
    std::filesystem::create_hard_link("som.zs4", "hard.png");
    // A root run reads any file; it drops to the unprivileged user, who needs the folder open.
    std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
        bool as_nobody = false;
    };
    const Case cases[] = {
        {{"missing.zs4"}, 1, "parvane-export: missing.zs4: No such file or directory\n"},
        {{"folder.zs4"}, 1, "parvane-export: folder.zs4: Is a directory\n"},
        {{"locked.zs4"}, 1, "parvane-export: locked.zs4: Permission denied\n", true},
        {{"-o", "som.zs4"}, 1, "parvane-export: som.zs4: is the save state itself; it is never overwritten\n"},
        {{"-o", "./folder.zs4/../som.zs4"}, 1,
         "parvane-export: ./folder.zs4/../som.zs4: is the save state itself; it is never overwritten\n"},
        {{"--overview", "link.png"}, 1, "parvane-export: link.png: is the save state itself; it is never overwritten\n"},
        {{"--tiles", "hard.png"}, 1, "parvane-export: hard.png: is the save state itself; it is never overwritten\n"},
        {{"--palette", "nowhere/p.png"}, 1, "parvane-export: nowhere/p.png: No such file or directory\n"},
        {{"-o", "nowhere/map.png"}, 1, "parvane-export: nowhere/map.png: No such file or directory\n"},
        {{"--tiles", "folder.zs4"}, 1, "parvane-export: folder.zs4: Is a directory\n"},
        {{"--bogus"}, 2, "parvane-export: unknown option '--bogus'\n" + usage_hint},
        {{"-x"}, 2, "parvane-export: unknown option '-x'\n" + usage_hint},
        {{"--scale", "9"}, 2, "parvane-export: invalid scale '9' (a whole number from 1 to 8)\n" + usage_hint},
        {{"--scale", "two"}, 2, "parvane-export: invalid scale 'two' (a whole number from 1 to 8)\n" + usage_hint},
        {{"--tiles"}, 2, "parvane-export: option '--tiles' needs a value\n" + usage_hint},
        {{"som.zs4", "other.zs4"}, 2, "parvane-export: more than one save state given ('other.zs4')\n" + usage_hint},
    };
    const std::set<std::string> before = folder_contents();
    const std::vector<std::uint8_t> state = file_bytes("som.zs4");
    for (const Case& c : cases) {
        const ProgramRun run = run_program(program, c.arguments, c.as_nobody);
        const std::string what = c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.err, c.err) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(folder_contents(), before) << what;
    }
    EXPECT_EQ(file_bytes("som.zs4"), state);
}
} // namespace
