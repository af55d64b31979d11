// The status row's note: beside the readout in columns 16 to 39, written again after each
// readout, blanked by the user's next key, click, wheel or drag.
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "core/status_line.h"
#include "core/status_note.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
const std::string blank_note(24, ' ');

class StatusNote : public ::testing::Test {
protected:
    void SetUp() override { write_file("som.zs4", SaveState{}.bytes()); }
    void TearDown() override { reset_test_host(); }
    // A start whose first readout comes with the note.
    static void start_with_note(std::string_view note)
    {
        run_start_up();
        set_status_note(note);
        run_main_loop({});
    }
    TemporaryDirectory directory;
};

TEST_F(StatusNote, StandsBesideTheReadoutAtMost24Characters)
{
    run_start_up();
    run_main_loop({});
    const std::string without = screen_text(25, 1, 40);
    EXPECT_EQ(without.substr(14), " " + blank_note + " ") << "no note, nothing beside the readout";

    start_with_note("File 131584 bytes short");
    EXPECT_EQ(screen_text(25, 1, 15), without.substr(0, 15)) << "the readout's columns as without a note";
    EXPECT_EQ(screen_text(25, 16, 40), "File 131584 bytes short  ");

    start_with_note("A note longer than its twenty-four columns");
    EXPECT_EQ(screen_text(25, 16, 40), "A note longer than its t ") << "cut at column 39; column 40 never written";
}

TEST_F(StatusNote, WrittenAgainAfterEachReadoutWhileItStands)
{
    start_with_note("Still here");
    status_line("A status line over it all");
    page_move(1, 0); // a move without a key: a readout follows
    run_main_loop({});
    EXPECT_EQ(screen_text(25, 16, 39), "Still here" + std::string(14, ' '));
}

TEST_F(StatusNote, TheUsersNextActionBlanksIt)
{
    struct Case {
        const char* what;
        std::deque<Key> keys;
        std::vector<PointerEvent> events;
        bool ends;
    };
    const Case cases[] = {
        {"no action", {}, {}, false},
        {"a pointer move", {}, {{PointerAction::move, 30, 40, true}}, false},
        {"an ignored key", {Key("x")}, {}, true},
        {"an arrow", {keys::down}, {}, true},
        {"a page key", {keys::page_down}, {}, true},
        {"a wheel notch", {}, {{PointerAction::wheel, 0, 0, false, 0, 1, 0}}, true},
        // On the status row, as a right click on the map says a note of its own.
        {"a right click",
         {},
         {{PointerAction::press, 30, 195, true, 3}, {PointerAction::release, 30, 195, true, 3}},
         true},
        {"a drag", {}, {{PointerAction::press, 30, 40, true, left_button}, {PointerAction::move, 90, 40, true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_with_note("Some note");
        for (const PointerEvent& e : c.events) test_host.pointer.push_back({test_host.polls + 1, e});
        run_main_loop(c.keys);
        EXPECT_EQ(screen_text(25, 16, 40), c.ends ? blank_note + " " : "Some note" + std::string(16, ' '));
        page_move(1, 0); // and a readout after it does not bring it back
        run_main_loop({});
        EXPECT_EQ(screen_text(25, 16, 40), c.ends ? blank_note + " " : "Some note" + std::string(16, ' '));
    }
}
} // namespace
