#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/blocks.h"
#include "core/main_loop.h"
#include "core/start_up.h"
#include "import/block_loading.h"
#include "import/sources.h"
#include "platform/display.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// A text row without its trailing blanks.
std::string text_row(int row)
{
    const std::string text = screen_text(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Keys typed before the failure do not end the run: it shows the message and waits.
// A fresh key after the message ends it as a failure, status 1, with the console
// restored and the reason left on standard error.
void expect_could_not_open(const std::string& status_before, const std::string& reason)
{
    reset_test_host();
    // Esc and q typed in the window after the key that began the loading.
    test_host.keys = {keys::nothing, Key("x")};
    test_host.typed = {{2, keys::esc}, {2, Key("q")}};
    test_host.idle_polls = 5;
    EXPECT_THROW(start_up(), HostIdle) << "keys typed before the message ended the wait";
    EXPECT_EQ(text_row(23), "Could not open som.zs4");
    EXPECT_EQ(text_row(25), status_before);
    EXPECT_TRUE(test_host.window_open);

    reset_test_host();
    test_host.keys = {keys::nothing, Key("x"), keys::nothing, Key("k")};
    test_host.typed = {{2, keys::esc}, {2, Key("q")}};
    ::testing::internal::CaptureStderr();
    try {
        start_up();
        ADD_FAILURE() << "the start-up went on";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Could not open som.zs4: " + reason + "\n");
    EXPECT_TRUE(test_host.keys.empty() && test_host.typed.empty());
    EXPECT_FALSE(test_host.window_open);
}

class OpenCheck : public ::testing::Test {
protected:
    void TearDown() override { reset_test_host(); }
    TemporaryDirectory directory;
};

TEST_F(OpenCheck, MissingFileIsReportedAndNotCreated)
{
    expect_could_not_open("Loading VRAM...", "No such file or directory");
    EXPECT_FALSE(std::filesystem::exists("som.zs4"));
    EXPECT_NE(open_error_code, 0);
}

TEST_F(OpenCheck, ADirectoryOfThatNameCannotBeOpened)
{
    std::filesystem::create_directory("som.zs4");
    expect_could_not_open("Loading VRAM...", "Is a directory");
}

TEST_F(OpenCheck, AFileWithoutReadPermissionCannotBeOpened)
{
    write_file("som.zs4", SaveState{}.bytes());
    std::filesystem::permissions("som.zs4", std::filesystem::perms::owner_write);
    // Root reads any file, so a root run checks as the unprivileged user instead.
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    expect_could_not_open("Loading VRAM...", "Permission denied");
    if (as_root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
}

TEST_F(OpenCheck, AFileGoneBeforeTheMapLoadIsReportedThen)
{
    write_file("som.zs4", SaveState{}.bytes());
    run_start_up();
    // The map load again, as if the file had gone after the video memory was read.
    std::filesystem::remove("som.zs4");
    test_host.typed = {{test_host.polls, Key("e")}};
    test_host.keys = {keys::nothing, Key("k")};
    EXPECT_THROW(load_map(), ProgramEnded);
    EXPECT_TRUE(test_host.keys.empty() && test_host.typed.empty()) << "a key typed before the message ended the wait";
    EXPECT_EQ(text_row(23), "Could not open som.zs4");
    EXPECT_EQ(text_row(25), "Loading tilemap...");
}

// Standard error quotes the name for the shell, its tab escaped; the screen draws it with
// a question mark for each character the font lacks.
TEST_F(OpenCheck, TheNameShowsQuotedOnStandardErrorAndWithQuestionMarksOnTheScreen)
{
    reset_test_host();
    test_host.keys = {keys::nothing, Key("x"), keys::nothing, Key("k")};
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(start_up({.state = "my saves/K\xC3\xA4se\t2.zs4"}), ProgramEnded);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Could not open 'my saves/K\xC3\xA4se'$'\\t''2.zs4': No such file or directory\n");
    reset_test_host();
    test_host.keys = {keys::nothing, Key("x")};
    test_host.idle_polls = 0;
    EXPECT_THROW(start_up({.state = "my saves/K\xC3\xA4se\t2.zs4"}), HostIdle);
    EXPECT_EQ(text_row(23), "Could not open my saves/K?se?2.zs4");
}

TEST_F(OpenCheck, SourcesNameTheSameFileAtTheirOffsets)
{
    init_sources();
    EXPECT_EQ(map_source.name, "som.zs4");
    EXPECT_EQ(vram_source.name, "som.zs4");
    EXPECT_EQ(map_source.offset, 68627);
    EXPECT_EQ(vram_source.offset, 134163);
}
} // namespace
