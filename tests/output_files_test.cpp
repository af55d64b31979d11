#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "output_rule/output_files.h"
#include "tests/ending_signals.h"
#include "tests/save_state_fixture.h"

namespace {
std::set<std::string> folder_contents(const std::filesystem::path& folder = ".")
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class OutputFiles : public ::testing::Test {
protected:
    TemporaryDirectory directory;
};

TEST_F(OutputFiles, TheTemporaryLiesBesideTheTargetUntilTheRename)
{
    std::filesystem::create_directory("sub");
    write_file("sub/picture.png", {'o', 'l', 'd'});
    PendingOutput output;
    ASSERT_EQ(begin_output("sub/picture.png", output), 0);
    EXPECT_EQ(std::filesystem::path(output.temporary).parent_path(), "sub");
    EXPECT_EQ(folder_contents("sub").size(), 2u);
    std::fputs("new", output.file);
    EXPECT_EQ(file_text("sub/picture.png"), "old") << "the target changes only at the rename";
    ASSERT_EQ(finish_output(output), 0);
    EXPECT_EQ(file_text("sub/picture.png"), "new");
    EXPECT_EQ(folder_contents("sub"), std::set<std::string>{"picture.png"});
}

// A new file gets what the umask leaves of 666; a file replaced keeps its own mode.
TEST_F(OutputFiles, TheWrittenFileHasTheUsualPermissions)
{
    struct Case {
        mode_t umask, existing, wanted; // existing 0: a new file
    };
    const Case cases[] = {
        {022, 0, 0644},    {077, 0, 0600},    {002, 0, 0664},    {027, 0, 0640},
        {022, 0600, 0600}, {077, 0664, 0664}, {002, 0751, 0751}, {022, 04755, 04755},
    };
    for (const Case& c : cases) {
        if (c.existing != 0) {
            write_file("picture.png", {'o', 'l', 'd'});
            ASSERT_EQ(::chmod("picture.png", c.existing), 0);
        }
        const mode_t mask = ::umask(c.umask);
        PendingOutput output;
        const int begun = begin_output("picture.png", output);
        const int finished = begun == 0 ? finish_output(output) : -1;
        ::umask(mask);
        ASSERT_EQ(begun, 0);
        ASSERT_EQ(finished, 0);
        struct stat info {};
        ASSERT_EQ(::stat("picture.png", &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.wanted) << std::oct << "umask " << c.umask << ", existing " << c.existing;
        std::filesystem::remove("picture.png");
    }
}

// The temporary's name is short whatever the target's, and lies beside it.
TEST_F(OutputFiles, ATemporaryBesideALongName)
{
    const std::string name(255, 'n');
    PendingOutput output;
    ASSERT_EQ(begin_output(name, output), 0);
    EXPECT_LE(output.temporary.size(), 32u);
    ASSERT_EQ(finish_output(output), 0);
    EXPECT_EQ(folder_contents(), std::set<std::string>{name});
}

TEST_F(OutputFiles, FailuresLeaveNothingBehind)
{
    PendingOutput output;
    EXPECT_EQ(begin_output("missing/picture.png", output), ENOENT);
    EXPECT_EQ(output.file, nullptr);

    // A folder in the way is found before anything is written.
    std::filesystem::create_directory("taken.png");
    EXPECT_EQ(begin_output("taken.png", output), EISDIR);

    // A folder that came after the file was begun is found before the rename.
    ASSERT_EQ(begin_output("late.png", output), 0);
    std::filesystem::create_directory("late.png");
    std::fputs("data", output.file);
    EXPECT_EQ(check_replaceable(output), EISDIR);
    abandon_output(output);
    std::filesystem::remove_all("late.png");

    // A rename that fails after the whole file was written.
    ASSERT_EQ(begin_output("later.png", output), 0);
    std::filesystem::create_directory("later.png");
    std::filesystem::create_directory("later.png/inside"); // a folder that is not empty is never replaced
    std::fputs("data", output.file);
    EXPECT_NE(finish_output(output), 0);
    std::filesystem::remove_all("later.png");

    ASSERT_EQ(begin_output("abandoned.png", output), 0);
    abandon_output(output);
    EXPECT_EQ(folder_contents(), std::set<std::string>{"taken.png"});
}

// The line each signal leaves names the program and the signal, in the C library's words.
TEST_F(OutputFiles, AnEndingSignalRemovesEveryPendingTemporary)
{
    // The usual ones, a user's, a limit's, a bad call's and a real-time one.
    const std::set<int> sent = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGABRT,
                                SIGUSR2, SIGALRM, SIGXCPU, SIGSYS,  SIGRTMIN + 3};
    std::size_t tried = 0;
    for (const auto& [signal_number, line] : ending_signals()) {
        if (!sent.contains(signal_number)) continue;
        ++tried;
        int error_pipe[2];
        ASSERT_EQ(::pipe(error_pipe), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            ::dup2(error_pipe[1], STDERR_FILENO);
            remove_temporaries_on_ending_signals("maker");
            PendingOutput first, second;
            if (begin_output("first.png", first) != 0 || begin_output("second.png", second) != 0) ::_exit(3);
            if (!first.temporary.starts_with(".maker-") || !second.temporary.starts_with(".maker-")) ::_exit(5);
            std::fputs("half", first.file);
            std::fflush(first.file);
            ::raise(signal_number);
            ::_exit(4); // not reached: the signal ends the child
        }
        ::close(error_pipe[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::string said(256, '\0');
        const ssize_t length = ::read(error_pipe[0], said.data(), said.size());
        ::close(error_pipe[0]);
        said.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(said, "maker: " + line);
        EXPECT_TRUE(folder_contents().empty()) << "signal " << signal_number;
    }
    EXPECT_EQ(tried, sent.size());
}

// A new file that must stay new is not put over whatever came to its name meanwhile.
TEST_F(OutputFiles, ANewFileThatMustStayNew)
{
    struct Case {
        const char* came; // what was made at the name while the file was written: "" nothing
        int result;
        std::string left;
    };
    for (const Case& c : {Case{"", 0, "new"}, Case{"file", EEXIST, "other"}, Case{"link", EEXIST, "other"}}) {
        PendingOutput output;
        ASSERT_EQ(begin_output("new.zs4", output), 0);
        output.replace_existing = false;
        if (std::string(c.came) == "file") write_file("new.zs4", {'o', 't', 'h', 'e', 'r'});
        if (std::string(c.came) == "link") {
            write_file("elsewhere", {'o', 't', 'h', 'e', 'r'});
            std::filesystem::create_symlink("elsewhere", "new.zs4");
        }
        std::fputs("new", output.file);
        EXPECT_EQ(finish_output(output), c.result) << c.came;
        EXPECT_EQ(file_text("new.zs4"), c.left) << c.came;
        EXPECT_EQ(folder_contents().size(), std::string(c.came) == "link" ? 2u : 1u) << c.came;
        std::filesystem::remove("new.zs4");
        std::filesystem::remove("elsewhere");
    }
}

// "-" is standard output even where a link of that name lies in the folder.
TEST_F(OutputFiles, DashIsStandardOutputBesideALinkNamedDash)
{
    write_file("target", {'o', 'l', 'd'});
    std::filesystem::create_symlink("target", "-");
    PendingOutput output;
    ASSERT_EQ(begin_output("-", output), 0);
    EXPECT_EQ(output.way, WriteWay::standard_output);
    EXPECT_EQ(output.fd, STDOUT_FILENO);
    abandon_output(output);
    EXPECT_EQ(file_text("target"), "old");
}

// A link is followed: what it leads to is written, also a file not made yet, and the link stays.
TEST_F(OutputFiles, ALinkIsWrittenThrough)
{
    std::filesystem::create_directory("sub");
    write_file("sub/target.png", {'o', 'l', 'd'});
    std::filesystem::create_symlink("sub/target.png", "link.png");
    std::filesystem::create_symlink("new.png", "sub/ahead.png");
    for (const char* link : {"link.png", "sub/ahead.png"}) {
        PendingOutput output;
        ASSERT_EQ(begin_output(link, output), 0) << link;
        std::fputs("new", output.file);
        ASSERT_EQ(finish_output(output), 0) << link;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
        EXPECT_EQ(file_text(link), "new") << link;
    }
    EXPECT_EQ(file_text("sub/target.png"), "new");
    EXPECT_EQ(file_text("sub/new.png"), "new");
}

TEST_F(OutputFiles, SameFileIsFoundThroughEveryKindOfName)
{
    write_file("som.zs4", {1, 2, 3});
    write_file("other.zs4", {1, 2, 3});
    std::filesystem::create_directory("sub");
    std::filesystem::create_hard_link("som.zs4", "hard.png");
    std::filesystem::create_symlink("som.zs4", "soft.png");
    std::filesystem::create_symlink("missing", "dangling.png");
    struct stat state {};
    ASSERT_EQ(::stat("som.zs4", &state), 0);
    struct Case {
        const char* path;
        bool same;
    };
    for (const Case& c : {Case{"som.zs4", true},
                          {"./som.zs4", true},
                          {"sub/../som.zs4", true},
                          {"hard.png", true},
                          {"soft.png", true},
                          {"other.zs4", false},
                          {"dangling.png", false},
                          {"new.png", false}})
        EXPECT_EQ(is_same_file(c.path, state.st_dev, state.st_ino), c.same) << c.path;
}
} // namespace
