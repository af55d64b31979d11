// The built parvane-demo-world run as a child process: its statuses, messages and the
// files each command line leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "parvane-demo-world/demo_world.h"
#include "platform/version_text.h"
#include "tests/ending_signals.h"
#include "tests/program_run.h"
#include "tests/replaced_group.h"
#include "tests/save_state_fixture.h"
#include "tests/special_files.h"

namespace {
namespace fs = std::filesystem;
const std::string program = PARVANE_DEMO_WORLD_PATH;
const std::string usage_hint = "parvane-demo-world: Try 'parvane-demo-world --help' for more information.\n";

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

const std::map<fs::file_type, std::string> node_names = {{fs::file_type::fifo, "fifo"},
                                                         {fs::file_type::socket, "socket"},
                                                         {fs::file_type::character, "character device"},
                                                         {fs::file_type::block, "block device"}};

// What a folder holds: each entry with "old" or "demo" for the two contents the tests
// write, "->" and the target for a link, "/" for a folder, the kind of any other node;
// the folders' contents follow.
std::map<std::string, std::string> folder_contents()
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().string();
        const fs::file_type type = entry.symlink_status().type();
        if (type == fs::file_type::symlink)
            contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (type == fs::file_type::directory)
            contents[name] = "/";
        else if (type != fs::file_type::regular)
            contents[name] = node_names.at(type);
        else {
            const std::string text = file_text(entry.path());
            contents[name] = text == demo_text() ? "demo" : text == "old" ? "old" : "other";
        }
    }
    return contents;
}

// Every case starts from the same folder: an old file, a link to it, a folder, a folder
// the unprivileged user may not write into, and a FIFO nobody reads.
void make_starting_folder()
{
    std::ofstream("old.zs4") << "old";
    ASSERT_EQ(::mkfifo("pipe.zs4", 0666), 0);
    fs::permissions("old.zs4", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("old.zs4", "link.zs4");
    fs::create_directory("folder");
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // A root run may write anywhere; the unprivileged user needs the folder open to be refused by "locked".
    fs::permissions(".", fs::perms::all);
}

const std::map<std::string, std::string> starting_folder = {
    {"./old.zs4", "old"}, {"./link.zs4", "-> old.zs4"}, {"./folder", "/"}, {"./locked", "/"}, {"./pipe.zs4", "fifo"}};

std::map<std::string, std::string> starting_folder_with(std::map<std::string, std::string> changes,
                                                        std::map<std::string, std::string> contents = starting_folder)
{
    for (const auto& [name, what] : changes) contents[name] = what;
    return contents;
}

// Where standard output goes: a file outside the folder, a pipe, or a terminal.
enum class Output { captured, pipe, terminal };

struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
    std::map<std::string, std::string> left; // the folder afterwards
    RunSettings settings = {};
    Output output = Output::captured;
    std::string out = {};   // what standard output received
    int signal_at_fifo = 0; // sent once the run waits for a reader of pipe.zs4
};

// Waits until the run is held where the kernel waits for a FIFO's other end.
bool waits_for_a_fifos_reader(const StartedProgram& started)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string wchan = "/proc/" + std::to_string(started.pid) + "/wchan";
    while (file_text(wchan) != "wait_for_partner")
        if (program_has_ended(started) || std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

// Runs the program, and sends the signal, if any, once it waits for a FIFO's reader.
ProgramRun run_and_signal(const std::vector<std::string>& arguments, const RunSettings& settings, int signal_number)
{
    StartedProgram started = start_program(program, arguments, settings);
    if (signal_number != 0) {
        const bool held = waits_for_a_fifos_reader(started);
        EXPECT_TRUE(held) << "the kernel's wait for a FIFO's other end";
        ::kill(started.pid, held ? signal_number : SIGKILL);
    }
    return finish_program(started);
}

// A FIFO or a pseudo-terminal of the test's own, outside the folder the cases look at.
class StandardOutput {
public:
    StandardOutput(Output output, RunSettings& settings)
    {
        if (output == Output::pipe) {
            folder_ = fs::temp_directory_path() / ("parvane-out-" + std::to_string(::getpid()));
            fs::create_directory(folder_);
            settings.output_path = (folder_ / "out").string();
            if (::mkfifo(settings.output_path.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make a FIFO";
            reader_ = std::make_unique<FifoReader>(settings.output_path);
        }
        if (output == Output::terminal) {
            terminal_ = open_pseudo_terminal();
            if (terminal_ < 0)
                ADD_FAILURE() << "cannot make a pseudo-terminal";
            else
                settings.output_path = ::ptsname(terminal_);
        }
    }
    ~StandardOutput()
    {
        if (terminal_ >= 0) ::close(terminal_);
        if (!folder_.empty()) fs::remove_all(folder_);
    }
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;
    // What went through the pipe; for the others, what the run caught.
    std::string received(const std::string& caught)
    {
        if (!reader_) return caught;
        const std::vector<std::uint8_t> bytes = reader_->finish();
        return std::string(bytes.begin(), bytes.end());
    }

private:
    fs::path folder_;
    std::unique_ptr<FifoReader> reader_;
    int terminal_ = -1;
};

RunSettings nobody()
{
    RunSettings settings;
    settings.as_nobody = true;
    return settings;
}

RunSettings size_limit(long bytes, std::vector<int> ignored = {})
{
    RunSettings settings;
    settings.file_size_limit_bytes = bytes;
    settings.ignored_signals = std::move(ignored);
    return settings;
}

TEST(DemoWorldCommand, TableOfCommandLines)
{
    const std::string hint = usage_hint;
    const std::string longest(255, 'n'), shorter(254, 's');
    const std::string terminal =
        "parvane-demo-world: -: standard output is a terminal; binary output is not written there\n";
    const Case cases[] = {
        {{"new.zs4"}, 0, "", starting_folder_with({{"./new.zs4", "demo"}})},
        {{"folder/new.zs4"}, 0, "", starting_folder_with({{"./folder/new.zs4", "demo"}})},
        {{"--", "--help"}, 0, "", starting_folder_with({{"./--help", "demo"}})},
        {{"-f", "new.zs4"}, 0, "", starting_folder_with({{"./new.zs4", "demo"}})},
        {{"--force", "old.zs4"}, 0, "", starting_folder_with({{"./old.zs4", "demo"}})},
        {{"old.zs4", "--force"}, 0, "", starting_folder_with({{"./old.zs4", "demo"}})},
        {{"--force", "link.zs4"}, 0, "", starting_folder_with({{"./old.zs4", "demo"}})},
        {{shorter}, 0, "", starting_folder_with({{"./" + shorter, "demo"}})},
        {{longest}, 0, "", starting_folder_with({{"./" + longest, "demo"}})},
        {{longest + "n"}, 1, "parvane-demo-world: " + longest + "n: File name too long\n", starting_folder},
        {{"-"}, 0, "", starting_folder, {}, Output::captured, demo_text()},
        {{"-"}, 0, "", starting_folder, {}, Output::pipe, demo_text()},
        {{"--force", "-"}, 0, "", starting_folder, {}, Output::pipe, demo_text()},
        {{"./-"}, 0, "", starting_folder_with({{"./-", "demo"}})},
        {{"-"}, 1, terminal, starting_folder, {}, Output::terminal},
        {{"--force", "-"}, 1, terminal, starting_folder, {}, Output::terminal},
        {{"old.zs4"}, 1, "parvane-demo-world: old.zs4: File exists\n", starting_folder},
        {{"link.zs4"}, 1, "parvane-demo-world: link.zs4: File exists\n", starting_folder},
        {{"folder"}, 1, "parvane-demo-world: folder: Is a directory\n", starting_folder},
        {{"--force", "folder"}, 1, "parvane-demo-world: folder: Is a directory\n", starting_folder},
        {{"nowhere/new.zs4"}, 1, "parvane-demo-world: nowhere/new.zs4: No such file or directory\n", starting_folder},
        {{"old.zs4/new.zs4"}, 1, "parvane-demo-world: old.zs4/new.zs4: Not a directory\n", starting_folder},
        {{"locked/new.zs4"},
         1,
         "parvane-demo-world: locked/new.zs4: cannot make a temporary file in locked: Permission denied\n",
         starting_folder,
         nobody()},
        // Over the file size limit, as ulimit -f sets it, with SIGXFSZ as the caller left it
        // or ignored: the write fails, and nothing is left half written.
        {{"big.zs4"}, 1, "parvane-demo-world: big.zs4: File too large\n", starting_folder, size_limit(65536)},
        {{"big.zs4"},
         1,
         "parvane-demo-world: big.zs4: File too large\n",
         starting_folder,
         size_limit(65536, {SIGXFSZ})},
        {{"--force", "old.zs4"},
         1,
         "parvane-demo-world: old.zs4: File too large\n",
         starting_folder,
         size_limit(65536)},
        // A FIFO nobody reads holds the run at its opening, where Ctrl+C, a hang-up and
        // SIGTERM still end it.
        {{"--force", "pipe.zs4"},
         128 + SIGINT,
         "parvane-demo-world: Interrupt (SIGINT)\n",
         starting_folder,
         {},
         Output::captured,
         "",
         SIGINT},
        {{"--force", "pipe.zs4"},
         128 + SIGTERM,
         "parvane-demo-world: Terminated (SIGTERM)\n",
         starting_folder,
         {},
         Output::captured,
         "",
         SIGTERM},
        {{"--force", "pipe.zs4"},
         128 + SIGHUP,
         "parvane-demo-world: Hangup (SIGHUP)\n",
         starting_folder,
         {},
         Output::captured,
         "",
         SIGHUP},
        {{}, 2, "parvane-demo-world: no file given\n" + hint, starting_folder},
        {{"--force"}, 2, "parvane-demo-world: no file given\n" + hint, starting_folder},
        {{"a.zs4", "b.zs4"}, 2, "parvane-demo-world: more than one file given: b.zs4\n" + hint, starting_folder},
        {{""}, 2, "parvane-demo-world: empty file name\n" + hint, starting_folder},
        {{"--bogus", "new.zs4"}, 2, "parvane-demo-world: unknown option '--bogus'\n" + hint, starting_folder},
        {{"-x", "new.zs4"}, 2, "parvane-demo-world: unknown option '-x'\n" + hint, starting_folder},
        {{"--force=yes", "new.zs4"},
         2,
         "parvane-demo-world: option '--force' takes no value\n" + hint,
         starting_folder},
    };
    const char* outputs[] = {"", " >pipe", " >terminal"};
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& argument : c.arguments) what += " '" + argument + "'";
        SCOPED_TRACE("parvane-demo-world" + what + outputs[static_cast<int>(c.output)]);
        TemporaryDirectory directory;
        make_starting_folder();
        RunSettings settings = c.settings;
        StandardOutput output(c.output, settings);
        const ProgramRun run = run_and_signal(c.arguments, settings, c.signal_at_fifo);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(output.received(run.out) == c.out) << "standard output";
        EXPECT_EQ(folder_contents(), c.left);
    }
}

// Every signal that ends a run ends one held by a FIFO nobody reads, with its line.
TEST(DemoWorldCommand, EveryEndingSignalEndsAWaitForAFifosReader)
{
    for (const auto& [signal_number, line] : ending_signals()) {
        SCOPED_TRACE(line);
        TemporaryDirectory directory;
        ASSERT_EQ(::mkfifo("pipe.zs4", 0666), 0);
        const ProgramRun run = run_and_signal({"--force", "pipe.zs4"}, {}, signal_number);
        EXPECT_EQ(run.status, 128 + signal_number);
        EXPECT_EQ(run.err, "parvane-demo-world: " + line);
        EXPECT_EQ(folder_contents(), (std::map<std::string, std::string>{{"./pipe.zs4", "fifo"}}));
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
    EXPECT_EQ(fs::status("new.zs4").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::status("old.zs4").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Every other kind of node, and links to them; a locked folder holds files of root's that
// the unprivileged user may write in place, or not at all. The block device's number
// has no driver, so a write into it could not reach a disk.
void make_folder_of_nodes()
{
    make_starting_folder();
    make_socket("socket.zs4");
    make_node("disk.zs4", S_IFBLK, 240, 0);
    make_node("full.zs4", S_IFCHR, 1, 7);
    make_node("null", S_IFCHR, 1, 3);
    fs::create_symlink("null", "null.zs4");
    fs::create_symlink("socket.zs4", "to-socket.zs4");
    fs::create_symlink("folder", "to-folder.zs4");
    fs::create_symlink("made.zs4", "ahead.zs4");
    std::ofstream("locked/open.zs4") << "old";
    ASSERT_EQ(::chmod("locked/open.zs4", 0666), 0);
    std::ofstream("locked/closed.zs4") << "old";
}

const std::map<std::string, std::string> folder_of_nodes = {{"./old.zs4", "old"},
                                                            {"./link.zs4", "-> old.zs4"},
                                                            {"./folder", "/"},
                                                            {"./locked", "/"},
                                                            {"./pipe.zs4", "fifo"},
                                                            {"./socket.zs4", "socket"},
                                                            {"./disk.zs4", "block device"},
                                                            {"./full.zs4", "character device"},
                                                            {"./null", "character device"},
                                                            {"./null.zs4", "-> null"},
                                                            {"./to-socket.zs4", "-> socket.zs4"},
                                                            {"./to-folder.zs4", "-> folder"},
                                                            {"./ahead.zs4", "-> made.zs4"},
                                                            {"./locked/open.zs4", "old"},
                                                            {"./locked/closed.zs4", "old"}};

// With --force, what lies at the name is met as the export meets its outputs: a FIFO or a
// character device written into, a link followed, a file that may not be replaced written
// in place, and a socket, a block device or a folder refused. Without it, nothing there
// is touched.
TEST(DemoWorldCommand, WhatLiesAtTheName)
{
    if (::geteuid() != 0) GTEST_SKIP() << "device nodes are made by root only";
    const std::string only = "; only a file, a FIFO or a character device is written\n";
    struct NodeCase {
        std::vector<std::string> arguments;
        int status;
        std::string err;
        std::map<std::string, std::string> left;
        bool fifo_written = false; // the FIFO's reader gets the state
        bool as_nobody = false;
    };
    const std::string exists = ": File exists\n";
    const NodeCase cases[] = {
        {{"--force", "pipe.zs4"}, 0, "", folder_of_nodes, true},
        {{"pipe.zs4"}, 1, "parvane-demo-world: pipe.zs4" + exists, folder_of_nodes},
        {{"--force", "null.zs4"}, 0, "", folder_of_nodes},
        {{"--force", "full.zs4"}, 1, "parvane-demo-world: full.zs4: No space left on device\n", folder_of_nodes},
        {{"full.zs4"}, 1, "parvane-demo-world: full.zs4" + exists, folder_of_nodes},
        {{"--force", "socket.zs4"}, 1, "parvane-demo-world: socket.zs4: is a socket" + only, folder_of_nodes},
        {{"socket.zs4"}, 1, "parvane-demo-world: socket.zs4" + exists, folder_of_nodes},
        {{"--force", "to-socket.zs4"}, 1, "parvane-demo-world: to-socket.zs4: is a socket" + only, folder_of_nodes},
        {{"--force", "disk.zs4"}, 1, "parvane-demo-world: disk.zs4: is a block device" + only, folder_of_nodes},
        {{"--force", "to-folder.zs4"}, 1, "parvane-demo-world: to-folder.zs4: Is a directory\n", folder_of_nodes},
        {{"to-folder.zs4"}, 1, "parvane-demo-world: to-folder.zs4: Is a directory\n", folder_of_nodes},
        {{"--force", "ahead.zs4"}, 0, "", starting_folder_with({{"./made.zs4", "demo"}}, folder_of_nodes)},
        {{"ahead.zs4"}, 1, "parvane-demo-world: ahead.zs4" + exists, folder_of_nodes},
        {{"--force", "locked/open.zs4"},
         0,
         "",
         starting_folder_with({{"./locked/open.zs4", "demo"}}, folder_of_nodes),
         false,
         true},
        {{"--force", "locked/closed.zs4"},
         1,
         "parvane-demo-world: locked/closed.zs4: Permission denied\n",
         folder_of_nodes,
         false,
         true},
    };
    for (const NodeCase& c : cases) {
        std::string what;
        for (const std::string& argument : c.arguments) what += " '" + argument + "'";
        SCOPED_TRACE("parvane-demo-world" + what + (c.as_nobody ? " as nobody" : ""));
        TemporaryDirectory directory;
        make_folder_of_nodes();
        FifoReader reader("pipe.zs4");
        const ProgramRun run = run_program(program, c.arguments, c.as_nobody);
        const std::vector<std::uint8_t> received = reader.finish();
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(folder_contents(), c.left);
        EXPECT_EQ(std::string(received.begin(), received.end()), c.fifo_written ? demo_text() : "");
    }
}

// The unprivileged user cannot give a replaced file its owner, but can give it a group it
// belongs to; the set-group-ID bit stays, as the mode is given after the bytes.
TEST(DemoWorldCommand, AReplacedFileKeepsTheGroupItsUserSharesWithIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a user with a supplementary group of its choosing";
    TemporaryDirectory directory;
    expect_shared_group_kept(program, {"--force", "old.zs4"}, "old.zs4", demo_text());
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
    EXPECT_EQ(version.out, version_text("parvane-demo-world"));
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
