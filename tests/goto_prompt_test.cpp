/*
 * Drives the viewer's main loop with keys typed into the ":" go-to prompt and checks where the
 * view lands, what the status row shows and that the picture matches. The table test restarts the
 * viewer for each case, so no case sees another's scroll position.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "import/colour_import.h"
#include "tests/save_state_fixture.h"
#include "tests/started_viewer.h"
#include "tests/view_picture.h"

namespace {
// A Key built from a count and a character holds that one character, the same way typed() builds
// its keys.
const Key enter(1, '\r'), backspace(1, '\b');

// The keys of a typed text, one character each.
std::deque<Key> typed(const std::string& text)
{
    std::deque<Key> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
}

// Pads a text to the 39 columns the status row checks cover; the text must be no longer than 39.
std::string padded(const std::string& text) { return text + std::string(39 - text.size(), ' '); }

class GotoPrompt : public StartedViewer {};

TEST_F(GotoPrompt, EnterGoesEscCancelsAndRefusedTextsSaySo)
{
    struct Case {
        const char* what;
        std::deque<Key> keys;
        int top_row, left_col;
        const char* row; // the status row after
    };
    // At cell size 8 the centre sits 20 columns and 12 rows into the view, so ":100,20" gives left
    // 100-20=80 and top 20-12=8. Refused texts leave the view at the starting 39,236 and print
    // their reason after the readout.
    const Case cases[] = {
        {"good: the cell at the centre", typed(":100,20\r"), 8, 80, " 8  80 "},
        {"good, clamped at the corner", typed(":0,0\r"), 0, 0, " 0  0 "},
        {"off the map", typed(":600,10\r"), 39, 236, " 39  236       No cell 600,10"},
        {"over 32767", typed(":40000,1\r"), 39, 236, " 39  236       Number over 32767"},
        {"malformed", typed(":1,\r"), 39, 236, " 39  236       Not column,row: 1,"},
        {"cancelled", typed(":100,20\x1b"), 39, 236, " 39  236 "},
        {"Backspace takes back a character", typed(":1000\b,20\r"), 8, 80, " 8  80 "},
        {"other keys do nothing", typed(":q-+ t100,20\r"), 8, 80, " 8  80 "},
    };
    for (const Case& c : cases) {
        run_start_up();
        run_main_loop({});
        std::deque<Key> keys = c.keys;
        keys.push_front(keys::down); // a motion the prompt stops
        run_main_loop(keys);
        // A second later any motion still running would have stepped; the unchanged position shows
        // that the prompt stopped the Down.
        test_host.time_of_day_ms += 1000;
        run_main_loop({});
        EXPECT_EQ(scroll.top_row, c.top_row) << c.what;
        EXPECT_EQ(scroll.left_col, c.left_col) << c.what;
        EXPECT_EQ(view_geometry.cell_size, 8) << c.what;
        EXPECT_EQ(screen_text(25, 1, 39), padded(c.row)) << c.what;
        EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col)) << c.what;
    }
}

TEST_F(GotoPrompt, ThePromptStandsInPlaceOfTheReadout)
{
    run_main_loop(typed(":12,3"));
    EXPECT_EQ(screen_text(25, 1, 39), padded("Go to column,row: 12,3"));
    run_main_loop({backspace, backspace});
    EXPECT_EQ(screen_text(25, 1, 39), padded("Go to column,row: 12"));
    run_main_loop({keys::page_down, keys::right});
    test_host.time_of_day_ms += 1000;
    run_main_loop({});
    EXPECT_EQ(scroll.top_row, 39) << "the page keys and the arrows do nothing";
    EXPECT_EQ(screen_text(25, 1, 39), padded("Go to column,row: 12"));
    // The prompt text "Go to column,row: " takes 18 columns, so only 21 typed digits fit in the
    // 39.
    run_main_loop(typed("3456789012345678901234567"));
    EXPECT_EQ(screen_text(25, 1, 39), padded("Go to column,row: 123456789012345678901")) << "as much as the row holds";
}

TEST_F(GotoPrompt, ASaveRedrawsTheMapUnderThePromptAndKeepsIt)
{
    run_main_loop(typed(":7,"));
    SaveState other = patterned_save_state();
    other.set_cell(45, 250, 3);
    write_file("som.zs4", other.bytes());
    // Reports news of the followed file so the next pass rereads the save while the prompt is
    // open.
    add_news({true, true});
    run_main_loop({});
    // The cell the save changed, view row 6 and column 14, outlined under the prompt.
    std::vector<std::uint8_t> wanted = expected_view(39, 236);
    for (int i = 0; i < 8; ++i) {
        wanted[320 * 48 + 112 + i] = wanted[320 * 55 + 112 + i] = static_cast<std::uint8_t>(text_colour);
        wanted[320 * (48 + i) + 112] = wanted[320 * (48 + i) + 119] = static_cast<std::uint8_t>(text_colour);
    }
    EXPECT_EQ(screen_view(), wanted) << "the new state's picture";
    EXPECT_EQ(screen_text(25, 1, 39), padded("Go to column,row: 7,"));
    // Completing the text as "7,5" picks a cell so near the corner that both scroll values clamp
    // to 0.
    run_main_loop(typed("5\r"));
    EXPECT_EQ(scroll.top_row, 0);
    EXPECT_EQ(scroll.left_col, 0);
}

TEST_F(GotoPrompt, AtEachSizeTheCellComesToThatViewsCentre)
{
    // "-" shrinks the cells to size 4, so the centre sits 40 columns and 24 rows in.
    run_main_loop(typed("-:300,60\r"));
    EXPECT_EQ(scroll.top_row, 60 - 24);
    EXPECT_EQ(scroll.left_col, 300 - 40);
    EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col, 4));
    // A second "-" puts the centre 80 columns in, but the top row is clamped at 6 instead of
    // 60-48=12.
    run_main_loop(typed("-:300,60\r"));
    EXPECT_EQ(scroll.top_row, 6) << "clamped";
    EXPECT_EQ(scroll.left_col, 300 - 80);
}
} // namespace
