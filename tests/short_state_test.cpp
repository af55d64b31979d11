// A save state shorter than its layout at the start: shown as it is, and said once on
// the status row and on standard error; a whole one says nothing new.
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "import/save_state_layout.h"
#include "platform/error_line.h"
#include "tests/map_in_file.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
// Twenty-four blanks, the width of the note area on the status row, columns 16 to 39.
const std::string blank_note(24, ' ');

class ShortState : public ::testing::Test {
protected:
    // The program name heads the standard error line checked at the end, "parvane: som.zs4: ...".
    void SetUp() override { program_name = "parvane"; }
    void TearDown() override
    {
        program_name = {};
        reset_test_host();
    }
    // The start-up and the first picture; nothing goes to standard error meanwhile.
    static void start(const SaveStateLayout& layout)
    {
        // Captured from before start-up, so a line written while starting or drawing the first
        // picture would show up here.
        testing::internal::CaptureStderr();
        run_start_up(layout);
        run_main_loop({});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a line said now would be cleared away";
    }
    // Esc, and what the end left on standard error.
    static std::string end()
    {
        testing::internal::CaptureStderr();
        // Esc ends the main loop by throwing ProgramEnded; the line about a short state is
        // expected only at this point.
        EXPECT_THROW(run_main_loop({keys::esc}), ProgramEnded);
        return testing::internal::GetCapturedStderr();
    }
    TemporaryDirectory directory;
};

TEST_F(ShortState, SaidOnceOnTheStatusRowAndStandardError)
{
    struct Case {
        const char* what;
        SaveStateLayout layout;
        MapInFile map;
        std::size_t length;
        std::int64_t missing; // 0: whole
    };
    const MapInFile usual{68627, 1, 512, 102}, beyond{200000, 1, 300, 200};
    // The expected count is not always the full length less the file's. An empty file is short by
    // 131584. A map placed at 200000 with 300 × 200 = 60000 bytes is short all 60000 when the file
    // stops at 199699, before the map begins.
    const Case cases[] = {
        {"whole", {}, usual, 199699, 0},
        {"longer", {}, usual, 250000, 0},
        {"empty", {}, usual, 0, 131584},
        {"within the map", {}, usual, 100000, 99699},
        {"within the video memory", {}, usual, 150000, 49699},
        {"the last byte missing", {}, usual, 199698, 1},
        {"the plane, whole", plane_layout(), plane_in_file, 199699, 0},
        {"the plane, empty: its bytes are the video memory's", plane_layout(), plane_in_file, 0, 66048},
        {"the plane, cut within it", plane_layout(), plane_in_file, 150000, 49699},
        {"a map beyond the blocks, not reached", map_at_layout(200000, 300, 200), beyond, 199699, 60000},
        {"a map beyond the blocks, whole", map_at_layout(200000, 300, 200), beyond, 260000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> file = state_with_map(c.map);
        // Cuts the whole state down to the case's length; 250000 pads it instead.
        file.resize(c.length);
        write_file("som.zs4", file);
        start(c.layout);
        const std::string count = std::to_string(c.missing);
        const std::string note = "File " + count + " bytes short";
        if (c.missing == 0) {
            // Columns 15 to 40 hold the blank at 15, the 24 columns of the note area, and the
            // blank at 40, and all must be empty.
            EXPECT_EQ(screen_text(25, 15, 40), " " + blank_note + " ") << "nothing beside the readout";
        } else {
            // The note is padded to its 24 columns; "File 1 bytes short" has 18 characters and 6
            // blanks.
            EXPECT_EQ(screen_text(25, 16, 39), note + std::string(24 - note.size(), ' '));
            EXPECT_EQ(screen_text(25, 15, 15), " ") << "a blank between the readout and the note";
        }
        // What the file holds is shown, the rest as 0.
        file.resize(260000);
        EXPECT_EQ(screen_view(), view_from_file(file, c.map, scroll.top_row, scroll.left_col));
        EXPECT_EQ(end(), c.missing == 0 ? ""
                                        : "parvane: som.zs4: " + count +
                                              " bytes short of a save state; the rest shows as colour 0\n");
    }
}

TEST_F(ShortState, AWholeStateReadAgainEndsTheNoteAndAShortOneIsStillRefused)
{
    SaveState state = patterned_save_state();
    state.length = 150000;
    write_file("som.zs4", state.bytes());
    // 150000 bytes is 199699 - 150000 = 49699 short, and this is said at start-up.
    start({});
    ASSERT_EQ(screen_text(25, 16, 39), "File 49699 bytes short  ");

    SaveState shorter = patterned_save_state();
    shorter.length = 160000;
    write_file("som.zs4", shorter.bytes());
    // A finished save of a file that is still short: start-up showed such a file, but a reload
    // refuses it and keeps the picture.
    add_news({true, true});
    run_main_loop({});
    EXPECT_EQ(screen_text(25, 16, 39), "Too short, picture kept ") << "a reload refuses it as before";

    // A whole file ends the short note, and the end then writes nothing to standard error.
    write_file("som.zs4", patterned_save_state().bytes());
    add_news({true, true});
    run_main_loop({});
    // The tiles past the short file's end were 0 and are not now.
    EXPECT_EQ(screen_text(25, 15, 40), " Tiles or colours changed ") << "the file is whole now";
    EXPECT_EQ(end(), "") << "nor is it said at the end";
}
} // namespace
