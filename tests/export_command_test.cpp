// The built parvane-export run as a child process: its outputs, messages and statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "platform/version_text.h"
#include "tests/export_command_fixture.h"
#include "tests/png_reader.h"
#include "tests/view_picture.h"

namespace {
const std::string& program = export_program;

TEST_F(ExportCommand, WritesEachPictureAndNamesItWithItsSize)
{
    // Every picture option at once, without -q: each written file gets one line on standard
    // output, "name: width x height", in the order checked below.
    const ProgramRun run =
        run_program(program, {"-o", "map.png", "--tiles", "t.png", "--palette", "p.png", "--overview", "o.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The map is 4096 x 816 and the overview 512 x 102, so the map is eight times the overview
    // each way.
    EXPECT_EQ(run.out, "map.png: 4096 x 816\nt.png: 128 x 128\np.png: 128 x 128\no.png: 512 x 102\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./map.png", "./t.png", "./p.png", "./o.png"}));
    for (const char* name : {"map.png", "t.png", "p.png", "o.png"}) EXPECT_TRUE(read_png(name).readable) << name;
    // The run reads the save state without changing it; its bytes still match the pattern the
    // fixture wrote.
    EXPECT_EQ(file_bytes("som.zs4"), patterned_save_state().bytes()) << "the save state changed";
}

TEST_F(ExportCommand, QuietScaledAndFromAnotherStateName)
{
    // The default som.zs4 is gone after the rename, so the picture can only come from the
    // positional argument.
    std::filesystem::rename("som.zs4", "world.state");
    const ProgramRun run = run_program(program, {"-q", "--scale", "2", "-o", "big.png", "world.state"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const StoredPng png = read_png("big.png");
    // Scale 2 doubles the unscaled 4096 x 816 map both ways.
    EXPECT_EQ(png.width_px, 8192);
    EXPECT_EQ(png.height_px, 1632);
}

TEST_F(ExportCommand, ReplacesAnOlderPicture)
{
    // Three bytes, not a PNG, so a width of 4096 proves the file was replaced, and the folder set
    // below proves no temporary was left beside it.
    write_file("map.png", {'o', 'l', 'd'});
    const ProgramRun run = run_program(program, {"-q"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_png("map.png").width_px, 4096);
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./map.png"}));
}

TEST_F(ExportCommand, ShortStateIsReadWithOneWarning)
{
    SaveState state = patterned_save_state();
    // Cut to 150000 bytes. The 49699 in the warning means a full state is 150000 + 49699 = 199699
    // bytes, and the run still ends with status 0.
    state.length = 150000;
    write_file("som.zs4", state.bytes());
    const ProgramRun run = run_program(program, {"-q"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "parvane-export: som.zs4: 49699 bytes short of a save state; the rest shows as colour 0\n");
    EXPECT_TRUE(read_png("map.png").readable);
}

TEST_F(ExportCommand, HelpAndVersionOnStandardOutput)
{
    const ProgramRun help = run_program(program, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: parvane-export [OPTIONS] [STATE]\n")) << help.out;
    // Each option name and each palette extension must appear somewhere in the help text.
    for (const char* option :
         {"--output", "--tiles", "--palette", "--overview", "--scale", "--quiet", "--help", "--version", "--tmx",
          "--tmj", "--region", "--view", "--transparent", "--since", "--changes", ".gpl", ".pal", ".act"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    std::istringstream lines(help.out);
    // Every help line must fit in 79 characters.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    const ProgramRun version = run_program(program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, version_text("parvane-export"));
    EXPECT_EQ(help.err + version.err, "");
    // Neither help nor version may create a file.
    EXPECT_EQ(folder_contents(), std::set<std::string>{"./som.zs4"});
}

// Every failure: its status, its one message, and no file made, not even a temporary one.
TEST_F(ExportCommand, FailuresReportAndCreateNothing)
{
    std::filesystem::create_directory("folder.zs4");
    write_file("locked.zs4", patterned_save_state().bytes());
    // Owner-write only, so the file cannot be read by the unprivileged user who runs the case
    // marked true.
    std::filesystem::permissions("locked.zs4", std::filesystem::perms::owner_write);
    // A symbolic link and a hard link to the save state: both must be recognised as the state
    // itself, and the message names the link as given.
    std::filesystem::create_symlink("som.zs4", "link.png");
    std::filesystem::create_hard_link("som.zs4", "hard.png");
    // Two names for one ordinary file, which must be refused as one output given twice.
    write_file("picture.png", {'o', 'l', 'd'});
    std::filesystem::create_hard_link("picture.png", "picture-link.png");
    // A root run reads any file; it drops to the unprivileged user, who needs the folder open.
    std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
        bool as_nobody = false;
    };
    // Status 1 is for files that cannot be read or written, and status 2 for bad arguments, which
    // also print the usage hint.
    const Case cases[] = {
        {{"missing.zs4"}, 1, "parvane-export: missing.zs4: No such file or directory\n"},
        {{"folder.zs4"}, 1, "parvane-export: folder.zs4: Is a directory\n"},
        {{"locked.zs4"}, 1, "parvane-export: locked.zs4: Permission denied\n", true},
        {{"-o", "som.zs4"}, 1, "parvane-export: som.zs4: is the save state itself; it is never overwritten\n"},
        {{"-o", "./folder.zs4/../som.zs4"},
         1,
         "parvane-export: ./folder.zs4/../som.zs4: is the save state itself; it is never overwritten\n"},
        {{"--overview", "link.png"},
         1,
         "parvane-export: link.png: is the save state itself; it is never overwritten\n"},
        {{"--tiles", "hard.png"}, 1, "parvane-export: hard.png: is the save state itself; it is never overwritten\n"},
        {{"--palette", "nowhere/p.png"}, 1, "parvane-export: nowhere/p.png: No such file or directory\n"},
        {{"-o", "nowhere/map.png"}, 1, "parvane-export: nowhere/map.png: No such file or directory\n"},
        {{"--tiles", "folder.zs4"}, 1, "parvane-export: folder.zs4: Is a directory\n"},
        {{"--bogus"}, 2, "parvane-export: unknown option '--bogus'\n" + usage_hint},
        {{"-x"}, 2, "parvane-export: unknown option '-x'\n" + usage_hint},
        {{"--scale", "9"}, 2, "parvane-export: invalid scale '9' (a whole number from 1 to 8)\n" + usage_hint},
        {{"--scale", "two"}, 2, "parvane-export: invalid scale 'two' (a whole number from 1 to 8)\n" + usage_hint},
        {{"--tiles"}, 2, "parvane-export: option '--tiles' needs a value\n" + usage_hint},
        {{"som.zs4", "other.zs4"}, 2, "parvane-export: more than one save state given: other.zs4\n" + usage_hint},
        {{"--tiles", ""}, 2, "parvane-export: empty file name\n" + usage_hint},
        {{"--palette", ""}, 2, "parvane-export: empty file name\n" + usage_hint},
        {{"--overview=", "-o", "m.png"}, 2, "parvane-export: empty file name\n" + usage_hint},
        {{"-o", "same.png", "--tiles", "same.png"},
         2,
         "parvane-export: the same output given twice: same.png and same.png\n" + usage_hint},
        {{"-o", "same.png", "--overview", "./same.png"},
         2,
         "parvane-export: the same output given twice: same.png and ./same.png\n" + usage_hint},
        {{"--tiles", "-", "--palette", "-"}, 2, "parvane-export: the same output given twice: - and -\n" + usage_hint},
        {{"-o", "picture.png", "--palette", "picture-link.png"},
         2,
         "parvane-export: the same output given twice: picture.png and picture-link.png\n" + usage_hint},
        // The step that failed gives the reason: no temporary file can be made in /proc,
        // and the unprivileged user may not write the file where it is.
        {{"-o", "/proc/version"},
         1,
         "parvane-export: /proc/version: cannot make a temporary file in /proc: No such file or directory\n"},
        {{"-o", "/proc/version"}, 1, "parvane-export: /proc/version: Permission denied\n", true},
    };
    // The snapshot is taken after all the setup files exist, so each case must leave the folder
    // exactly as it found it, with no temporary file.
    const std::set<std::string> before = folder_contents();
    const std::vector<std::uint8_t> state = file_bytes("som.zs4");
    for (const Case& c : cases) {
        const ProgramRun run = run_program(program, c.arguments, c.as_nobody);
        // The label is the first argument plus the second if there is one, e.g. "-o som.zs4".
        const std::string what = c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.err, c.err) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(folder_contents(), before) << what;
    }
    // No case touches the save state, not even the ones that name it as an output.
    EXPECT_EQ(file_bytes("som.zs4"), state);
}
} // namespace

namespace {
// The map only when -o asks for it or no other picture is asked for.
TEST_F(ExportCommand, TheMapOnlyWhenAskedOrAlone)
{
    struct Case {
        std::vector<std::string> arguments;
        std::set<std::string> files;
    };
    // The first case shows that map.png is the default when nothing else is asked for.
    const Case cases[] = {
        {{"-q"}, {"./som.zs4", "./map.png"}},
        {{"-q", "--tiles", "t.png"}, {"./som.zs4", "./t.png"}},
        {{"-q", "--overview", "o.png", "--palette", "p.png"}, {"./som.zs4", "./o.png", "./p.png"}},
        {{"-q", "--overview", "o.png", "-o", "m.png"}, {"./som.zs4", "./o.png", "./m.png"}},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_program(program, c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // The cases are labelled by their last argument.
        EXPECT_EQ(folder_contents(), c.files) << c.arguments.back();
        // Outputs are removed between cases, so each expected set covers only its own case.
        for (const std::string& name : c.files)
            if (name != "./som.zs4") std::filesystem::remove(name);
    }
}

// "-" is standard output: the picture's bytes there, the list of files on standard error;
// also where a link named "-" lies in the folder.
TEST_F(ExportCommand, DashIsStandardOutput)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string option; // whose picture goes to standard output
        std::string err;
        std::set<std::string> files;
        bool link_named_dash = false; // to elsewhere.png, not made yet
    };
    // Without -q the size line names "standard output" and goes to standard error, because
    // standard output carries the picture bytes.
    const Case cases[] = {
        {{"-q", "-o", "-"}, "-o", "", {"./som.zs4"}},
        {{"-o", "-"}, "-o", "standard output: 4096 x 816\n", {"./som.zs4"}},
        {{"--tiles", "-", "--palette", "p.png"},
         "--tiles",
         "standard output: 128 x 128\np.png: 128 x 128\n",
         {"./som.zs4", "./p.png"}},
        {{"-q", "-o", "-"}, "-o", "", {"./som.zs4", "./-"}, true},
    };
    for (const Case& c : cases) {
        // A dangling link named "-": the run still writes to standard output, neither replacing
        // the link nor creating elsewhere.png.
        if (c.link_named_dash) std::filesystem::create_symlink("elsewhere.png", "-");
        const ProgramRun run = run_program(program, c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, c.err);
        const std::vector<std::uint8_t> wanted = reference(c.option);
        // Standard output is compared byte for byte with the reference picture for the option that
        // names "-".
        EXPECT_TRUE(run.out == std::string(wanted.begin(), wanted.end())) << c.option;
        EXPECT_EQ(folder_contents(), c.files);
        // Cleanup between cases; removing a name that does not exist returns false without
        // throwing.
        std::filesystem::remove("p.png");
        std::filesystem::remove("-");
    }
}

TEST_F(ExportCommand, NoPictureOnATerminal)
{
    const int terminal = open_pseudo_terminal();
    ASSERT_GE(terminal, 0);
    RunSettings settings;
    // The child's standard output is the slave side of the pseudo-terminal, whose path ptsname
    // gives.
    settings.output_path = ::ptsname(terminal);
    const ProgramRun run = run_program(program, {"-o", "-", "--tiles", "t.png"}, settings);
    ::close(terminal);
    // The refusal comes before any file is made, so t.png is never created either.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "parvane-export: -: standard output is a terminal; binary output is not written there\n");
    EXPECT_EQ(folder_contents(), std::set<std::string>{"./som.zs4"});
}

// A failed write to standard output fails the run, with a line, after everything else.
TEST_F(ExportCommand, AFullStandardOutputIsAFailure)
{
    // A character device node named "full"; the expected messages show that every write to it
    // fails with no space left.
    make_node("full", S_IFCHR, 1, 7);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const std::string full = "parvane-export: standard output: No space left on device\n";
    const Case cases[] = {
        {{"--help"}, 1, full},
        {{"--version"}, 1, full},
        {{"-o", "map.png"}, 1, full},
        {{"-q", "-o", "map.png"}, 0, ""},
        {{"-o", "-"}, 1, "parvane-export: -: No space left on device\n"},
    };
    RunSettings settings;
    settings.output_path = "full";
    for (const Case& c : cases) {
        const ProgramRun run = run_program(program, c.arguments, settings);
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
        EXPECT_EQ(run.err, c.err) << c.arguments.back();
    }
    // The runs must not replace the device node with a regular file.
    EXPECT_EQ(node_type("full"), static_cast<mode_t>(S_IFCHR));
    // map.png from the third and fourth cases stays: a failed write to standard output does not
    // remove files already written.
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./full", "./map.png"}));
}
} // namespace
