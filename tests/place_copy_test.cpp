#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/place_copy.h"
#include "core/scroll_model.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
TEST(PlaceCommand, TheNameQuotedSoAPasteRunsNothingElse)
{
    struct Case {
        std::int16_t col, row, cell_size;
        const char* state;
        const char* command;
    };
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

class CopyPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file("som.zs4", patterned_save_state().bytes());
        run_start_up();
        run_main_loop({});
    }
    void TearDown() override { reset_test_host(); }
    TemporaryDirectory directory;
};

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
        for (const PointerEvent& e : c.events) test_host.pointer.push_back({test_host.polls + 1, e});
        run_main_loop({keys::nothing, ctrl_c});
        EXPECT_EQ(test_host.clipboard, c.clipboard) << c.what;
        EXPECT_EQ(screen_text(25, 16, 39), std::string(c.note) + std::string(24 - std::string(c.note).size(), ' '))
            << c.what;
        run_main_loop({keys::right});
        EXPECT_EQ(screen_text(25, 16, 39), std::string(24, ' ')) << c.what << ": a key answers the note";
    }
}
} // namespace
