/*
 * Checks the command that names a place in a save state. place_command builds it from a cell, a
 * cell size, the state's name and a layout. The viewer's own command-line parser must read it back
 * to the same choices, and Ctrl+C in a started viewer puts it on the clipboard with a note on the
 * status row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/main_loop.h"
#include "core/place_copy.h"
#include "core/scroll_model.h"
#include "tests/save_state_fixture.h"
#include "tests/started_viewer.h"
#include "tests/view_picture.h"

namespace {
TEST(PlaceCommand, TheNameQuotedSoAPasteRunsNothingElse)
{
    struct Case {
        std::int16_t col, row, cell_size;
        const char* state;
        const char* command;
    };
    // Cell size 8 adds no --zoom. A name with spaces or shell characters is single-quoted, and one
    // holding a single quote is double-quoted. Control bytes show as '?', and a name starting with
    // '-' follows '--' so it is not read as an option.
    const Case cases[] = {
        {246, 44, 8, "som.zs4", "parvane --at 246,44 som.zs4"},
        {0, 0, 4, "saves/game.zs4", "parvane --at 0,0 --zoom 4 saves/game.zs4"},
        {511, 101, 2, "my game.zs4", "parvane --at 511,101 --zoom 2 'my game.zs4'"},
        {1, 2, 8, "a;rm -rf x", "parvane --at 1,2 'a;rm -rf x'"},
        {1, 2, 8, "$(reboot).zs4", "parvane --at 1,2 '$(reboot).zs4'"},
        {1, 2, 8, "it's.zs4", "parvane --at 1,2 \"it's.zs4\""},
        {1, 2, 8, "a\nb.zs4", "parvane --at 1,2 'a?b.zs4'"},
        {1, 2, 8, "\x1b]0;owned\x07.zs4", "parvane --at 1,2 '?]0;owned?.zs4'"},
        {1, 2, 8, "-x.zs4", "parvane --at 1,2 -- -x.zs4"},
    };
    for (const Case& c : cases) EXPECT_EQ(place_command(c.col, c.row, c.cell_size, c.state), c.command) << c.state;
}

// The copied command, read by the viewer's own command line, opens the same map at the
// same cell and level.
TEST(PlaceCommand, ReadBackItChoosesTheSameMapCellAndLevel)
{
    struct Case {
        SaveStateLayout layout;
        std::int16_t col, row, cell_size;
        const char* words; // between the level and the name
    };
    // The map address is written in hex: 199000 becomes 0x30958.
    const Case cases[] = {
        {{}, 246, 44, 8, ""},
        {plane_layout(), 127, 0, 4, " --plane"},
        {map_at_layout(0x3000, 64, 64), 63, 63, 2, " --map-at 0x3000 --map-size 64x64"},
        {map_at_layout(199000, 31, 11), 30, 10, 8, " --map-at 0x30958 --map-size 31x11"},
    };
    for (const Case& c : cases) {
        const std::string command = place_command(c.col, c.row, c.cell_size, "som.zs4", c.layout);
        EXPECT_NE(command.find(std::string(c.words) + " som.zs4"), std::string::npos) << command;
        // Split as the shell would: no word of these needs quoting.
        std::vector<std::string> words;
        // Each word runs to the next single space; the last ends at the string's end, where find
        // returns npos.
        for (std::size_t at = 0; at < command.size();) {
            const std::size_t space = command.find(' ', at);
            words.push_back(command.substr(at, space - at));
            at = space == std::string::npos ? command.size() : space + 1;
        }
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const ViewerCommandLine read = parse_viewer_command_line(static_cast<int>(words.size()), argv.data());
        ASSERT_EQ(read.request, ViewerRequest::run) << command << ": " << read.error;
        EXPECT_EQ(chosen_layout(read.map_choice), c.layout) << command;
        EXPECT_EQ(read.options.at_col, c.col) << command;
        EXPECT_EQ(read.options.at_row, c.row) << command;
        EXPECT_EQ(read.options.cell_size, c.cell_size) << command;
        EXPECT_EQ(read.options.state, "som.zs4") << command;
    }
}

class CopyPlace : public StartedViewer {};

const Key ctrl_c(1, '\x03');

TEST_F(CopyPlace, CtrlCCopiesTheCellUnderThePointerOrElseTheCentre)
{
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
        std::deque<Key> keys_before;
        const char* clipboard;
        const char* note;
    };
    // With no pointer the centre cell is 256,51, and the pointer at screen point 100,50 picks
    // 248,45. A pointer on the status row, or one that has left, falls back to the centre. After
    // '-' the cell size is 4 and --zoom 4 is added.
    const Case cases[] = {
        {"no pointer: the centre cell", {}, {}, "parvane --at 256,51 som.zs4", "Copied 256,51"},
        {"the cell under the pointer",
         {{PointerAction::move, 100, 50, true}},
         {},
         "parvane --at 248,45 som.zs4",
         "Copied 248,45"},
        {"the pointer on the status row: the centre",
         {{PointerAction::move, 100, 195, true}},
         {},
         "parvane --at 256,51 som.zs4",
         "Copied 256,51"},
        {"the pointer gone: the centre",
         {{PointerAction::move, 100, 50, true}, {PointerAction::leave}},
         {},
         "parvane --at 256,51 som.zs4",
         "Copied 256,51"},
        {"zoomed out, under the pointer",
         {{PointerAction::move, 100, 50, true}},
         {Key("-")},
         "parvane --at 241,39 --zoom 4 som.zs4",
         "Copied 241,39"},
    };
    for (const Case& c : cases) {
        run_start_up();
        run_main_loop(c.keys_before);
        // Pointer events are queued for the first poll of the next run, ahead of the Ctrl+C.
        for (const PointerEvent& e : c.events) test_host.pointer.push_back({test_host.polls + 1, e});
        run_main_loop({keys::nothing, ctrl_c});
        EXPECT_EQ(test_host.clipboard, c.clipboard) << c.what;
        // The 24 characters from 16 to 39 hold the note padded with spaces; the next key clears
        // them.
        EXPECT_EQ(screen_text(25, 16, 39), std::string(c.note) + std::string(24 - std::string(c.note).size(), ' '))
            << c.what;
        run_main_loop({keys::right});
        EXPECT_EQ(screen_text(25, 16, 39), std::string(24, ' ')) << c.what << ": a key answers the note";
    }
}
} // namespace
