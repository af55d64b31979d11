// parvane-export run as a child against what may lie at an output's name: device nodes,
// FIFOs, sockets, files of other modes and owners, folders it may not write, and save
// states that cannot seek. Nodes are made in the test's own folder only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/export_command_fixture.h"
#include "tests/png_reader.h"
#include "tests/replaced_group.h"
#include "tests/view_picture.h"

namespace {
const std::string& program = export_program;
constexpr uid_t nobody = 65534;
constexpr uid_t root = 0;

struct stat status_of(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

// A character device is written straight through and stays; a block device or a socket is
// refused before anything is written, also an output named before it.
TEST_F(ExportCommand, NodesAreWrittenThroughOrRefusedNeverReplaced)
{
    make_node("null", S_IFCHR, 1, 3);
    make_node("full", S_IFCHR, 1, 7);
    make_node("disk", S_IFBLK, 7, 0);
    make_socket("socket");
    write_file("map.png", {'o', 'l', 'd'});
    const std::string refused = "; only a file, a FIFO or a character device is written\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"-q", "-o", "null"}, 0, ""},
        {{"-q", "--tiles", "null", "--palette", "null"},
         2,
         "parvane-export: the same output given twice: null and null\n" + usage_hint},
        {{"-q", "-o", "full"}, 1, "parvane-export: full: No space left on device\n"},
        {{"-q", "-o", "map.png", "--tiles", "disk"}, 1, "parvane-export: disk: is a block device" + refused},
        {{"-q", "-o", "map.png", "--overview", "socket"}, 1, "parvane-export: socket: is a socket" + refused},
        {{"-q", "--tiles", "map.png", "--palette", "full"}, 1, "parvane-export: full: No space left on device\n"},
    };
    const std::set<std::string> before = folder_contents();
    for (const Case& c : cases) {
        const ProgramRun run = run_program(program, c.arguments);
        const std::string what = c.arguments[1] + " " + c.arguments[2] + " " + c.arguments.back();
        EXPECT_EQ(run.status, c.status) << what;
        EXPECT_EQ(run.err, c.err) << what;
        EXPECT_EQ(folder_contents(), before) << what;
        EXPECT_EQ(file_text("map.png"), "old") << what;
    }
    EXPECT_EQ(node_type("null"), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(node_type("full"), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(node_type("disk"), static_cast<mode_t>(S_IFBLK));
    EXPECT_EQ(node_type("socket"), static_cast<mode_t>(S_IFSOCK));
}

TEST_F(ExportCommand, AFifoGetsThePictureAndStays)
{
    ASSERT_EQ(::mkfifo("pipe.png", 0666), 0);
    FifoReader reader("pipe.png");
    const ProgramRun run = run_program(program, {"--tiles", "pipe.png"});
    const std::vector<std::uint8_t> received = reader.finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "pipe.png: 128 x 128\n");
    EXPECT_TRUE(received == reference("--tiles"));
    EXPECT_EQ(node_type("pipe.png"), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./pipe.png"}));
}

// A file replaced keeps its mode and its owner (a root run may give any owner).
TEST_F(ExportCommand, AReplacedFileKeepsItsModeAndOwner)
{
    struct Case {
        mode_t mode;
        uid_t owner;
    };
    for (const Case& c : {Case{0600, root}, {0640, nobody}, {0755, root}, {0444, root}, {0664, nobody}}) {
        write_file("map.png", {'o', 'l', 'd'});
        ASSERT_EQ(::chown("map.png", c.owner, c.owner), 0);
        ASSERT_EQ(::chmod("map.png", c.mode), 0);
        const ProgramRun run = run_program(program, {"-q"});
        EXPECT_EQ(run.status, 0) << run.err;
        const struct stat info = status_of("map.png");
        EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << c.mode;
        EXPECT_EQ(info.st_uid, c.owner) << std::oct << c.mode;
        EXPECT_EQ(info.st_gid, c.owner) << std::oct << c.mode;
        EXPECT_TRUE(file_bytes("map.png") == reference("-o"));
        std::filesystem::remove("map.png");
    }
}

// The unprivileged user cannot give a replaced file its owner, but can give it a group it
// belongs to; the set-group-ID bit stays, as the mode is given after the bytes.
TEST_F(ExportCommand, AReplacedFileKeepsTheGroupItsUserSharesWithIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a user with a supplementary group of its choosing";
    const std::vector<std::uint8_t> map = reference("-o");
    expect_shared_group_kept(program, {"-q"}, "map.png", std::string(map.begin(), map.end()));
}

// The unprivileged user: a file it may write in a folder it may not is written where it
// is; a file in a sticky folder it may not replace is written in place when it may write
// it and refused before any other output is replaced when not.
TEST_F(ExportCommand, WhatTheUserMayNotReplace)
{
    open_folder_to_everyone();
    std::filesystem::create_directory("locked");
    std::filesystem::create_directory("sticky");
    ASSERT_EQ(::chmod("locked", 0755), 0);
    ASSERT_EQ(::chmod("sticky", 01777), 0);
    write_file("mine.png", {'o', 'l', 'd'});
    ASSERT_EQ(::chown("mine.png", nobody, nobody), 0);
    struct Case {
        std::string file; // in its folder, made by root
        mode_t mode;
        std::vector<std::string> arguments;
        int status;
        std::string err;
        bool written; // the file holds the new picture
    };
    const Case cases[] = {
        {"locked/own.png", 0600, {"-q", "-o", "locked/own.png"}, 0, "", true},
        {"locked/open.png", 0666, {"-q", "-o", "locked/open.png"}, 0, "", true},
        {"locked/closed.png",
         0644,
         {"-q", "-o", "locked/closed.png"},
         1,
         "parvane-export: locked/closed.png: Permission denied\n",
         false},
        {"sticky/open.png", 0666, {"-q", "-o", "sticky/open.png"}, 0, "", true},
        {"sticky/theirs.png",
         0644,
         {"-q", "-o", "mine.png", "--tiles", "sticky/theirs.png"},
         1,
         "parvane-export: sticky/theirs.png: Permission denied\n",
         false},
    };
    for (const Case& c : cases) {
        write_file(c.file, {'o', 'l', 'd'});
        ASSERT_EQ(::chmod(c.file.c_str(), c.mode), 0);
        if (c.file == "locked/own.png") {
            ASSERT_EQ(::chown(c.file.c_str(), nobody, nobody), 0);
        }
        const struct stat before = status_of(c.file);
        const std::set<std::string> contents = folder_contents();
        RunSettings settings;
        settings.as_nobody = true;
        const ProgramRun run = run_program(program, c.arguments, settings);
        EXPECT_EQ(run.status, c.status) << c.file;
        EXPECT_EQ(run.err, c.err) << c.file;
        EXPECT_EQ(folder_contents(), contents) << c.file << ": nothing made, nothing left";
        const struct stat after = status_of(c.file);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.file << ": the same file, not another";
        EXPECT_EQ(after.st_mode, before.st_mode) << c.file;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.file;
        const std::vector<std::uint8_t> old{'o', 'l', 'd'};
        EXPECT_TRUE(file_bytes(c.file) == (c.written ? reference("-o") : old)) << c.file;
        EXPECT_EQ(file_text("mine.png"), "old") << c.file;
    }
}

// A temporary name that fits beside a target whose name is near the longest allowed.
TEST_F(ExportCommand, ALongOutputName)
{
    const std::string name(251, 'n');
    const ProgramRun run = run_program(program, {"-q", "--palette", name + ".png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(file_bytes(name + ".png") == reference("--palette"));
    EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./" + name + ".png"}));
}

// A state that cannot seek is read once, in order, and gives the same pictures; one from
// a device that never ends is read as far as the blocks lie.
TEST_F(ExportCommand, AStateThatCannotSeek)
{
    make_node("random", S_IFCHR, 1, 9);
    SaveState short_state = patterned_save_state();
    short_state.length = 150000;
    const std::vector<std::uint8_t> whole = patterned_save_state().bytes(), part = short_state.bytes();
    struct Case {
        std::string input;
        std::string state;
        std::string err;
    };
    const Case cases[] = {
        {"", "random", ""},
        {std::string(whole.begin(), whole.end()), "/dev/stdin", ""},
        {std::string(part.begin(), part.end()), "/dev/stdin",
         "parvane-export: /dev/stdin: 49699 bytes short of a save state; the rest shows as colour 0\n"},
    };
    for (const Case& c : cases) {
        RunSettings settings;
        settings.input = c.input;
        const ProgramRun run = run_program(program, {"-q", "-o", "streamed.png", c.state}, settings);
        EXPECT_EQ(run.status, 0) << c.state << ": " << run.err;
        EXPECT_EQ(run.err, c.err) << c.state;
        EXPECT_TRUE(read_png("streamed.png").readable) << c.state;
        if (c.input.size() == whole.size()) {
            EXPECT_TRUE(file_bytes("streamed.png") == reference("-o"));
        }
    }
    // The short state is the file's own start: the same picture as from the file.
    write_file("short.zs4", part);
    ASSERT_EQ(run_program(program, {"-q", "-o", "from-file.png", "short.zs4"}).status, 0);
    EXPECT_TRUE(file_bytes("streamed.png") == file_bytes("from-file.png")) << "streamed and read from a file alike";
}

// Over the file size limit (ulimit -f) the write fails as any write does: no signal, no
// temporary. A file written in place is written after those with a temporary, so their
// failure leaves it as it was.
TEST_F(ExportCommand, OverTheFileSizeLimit)
{
    open_folder_to_everyone();
    std::filesystem::create_directory("locked");
    write_file("map.png", {'o', 'l', 'd'});
    write_file("locked/own.png", {'o', 'l', 'd'});
    ASSERT_EQ(::chown("locked/own.png", nobody, nobody), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const Case cases[] = {
        {{"-q", "-o", "map.png"}, "parvane-export: map.png: File too large\n"},
        {{"-q", "-o", "locked/own.png", "--tiles", "t.png"}, "parvane-export: t.png: File too large\n"},
    };
    for (const Case& c : cases) {
        RunSettings settings;
        settings.as_nobody = true;
        // Below the signature, header and 256-colour palette that every picture begins with.
        settings.file_size_limit_bytes = 800;
        const std::set<std::string> before = folder_contents();
        const ProgramRun run = run_program(program, c.arguments, settings);
        EXPECT_EQ(run.status, 1) << c.arguments[2];
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(folder_contents(), before) << c.arguments[2];
        EXPECT_EQ(file_text("map.png"), "old");
        EXPECT_EQ(file_text("locked/own.png"), "old");
    }
}
} // namespace
