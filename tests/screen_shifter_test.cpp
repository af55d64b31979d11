/*
 * Checks that the incremental redraw after a scroll shifts the pixels already shown and puts tiles
 * only where cells were exposed. The result must equal a full redraw and leave the status rows
 * below it untouched. Tests start from a running viewer, set the scroll position and a full
 * redraw, and run the loop, then move and count puts. shift_view is also tested directly on
 * patterned pixels.
 */
#include <gtest/gtest.h>

#include "tests/started_viewer.h"

#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "platform/display.h"
#include "render/screen_shifter.h"
#include "tests/view_picture.h"

namespace {
class Shifter : public StartedViewer {};

// These are pixel rows 192 to 199, below the 24 tile rows.
std::vector<std::uint8_t> status_rows() { return {ScreenPixels + 320 * 192, ScreenPixels + 64000}; }

struct MoveCase {
    const char* name;
    std::int16_t delta_row, delta_col;
    long want_puts;
    bool want_shift; // part of the old picture stays in view
};

TEST_F(Shifter, IncrementalPictureEqualsAFullRedraw)
{
    // Puts are the exposed cells of the 24 by 40 view: a row costs 40 and a column 24. A diagonal
    // counts the corner once, as 40 + 2 x 23 = 86 or 3 x 40 + 5 x 21 = 225.
    const MoveCase cases[] = {
        {"one row down", 1, 0, 40, true},
        {"one row up", -1, 0, 40, true},
        {"two columns left", 0, -2, 48, true},
        {"two columns right", 0, 2, 48, true},
        {"diagonal: a row down, two columns left", 1, -2, 86, true},
        {"diagonal up and right", -3, 5, 3 * 40 + 21 * 5, true},
        {"a page down", 24, 0, 960, false},
        {"further than the view", -30, 45, 960, false},
    };
    for (const MoveCase& c : cases) {
        // Each case starts at row 40, column 200 with a full redraw, so one case's picture does
        // not carry into the next.
        scroll.top_row = 40;
        scroll.left_col = 200;
        RedrawFlags = redraw_full;
        run_main_loop({});
        const std::vector<std::uint8_t> status_before = status_rows();

        scroll.target_row = static_cast<std::int16_t>(scroll.top_row + c.delta_row);
        scroll.target_col = static_cast<std::int16_t>(scroll.left_col + c.delta_col);
        // clamp_and_move sets top_row and left_col. The expectations read them back, so a clamped
        // target is compared where it ends.
        clamp_and_move();
        display_counters = {};
        redraw_incremental();
        EXPECT_EQ(display_counters.put_image_calls, c.want_puts) << c.name;
        EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col)) << c.name;
        EXPECT_EQ(scroll.drawn_top_row, scroll.top_row);
        EXPECT_EQ(scroll.drawn_left_col, scroll.left_col);
        // The status rows differ only where a readout would go, and redraw_incremental prints none.
        EXPECT_EQ(status_rows(), status_before) << c.name;
    }
}

TEST_F(Shifter, KeysAndPagesThroughTheMainLoopKeepThePictureRight)
{
    const std::deque<Key> moves[] = {
        {keys::down},
        {keys::up, keys::left, keys::left},
        {keys::page_down, keys::page_down, keys::page_down}, // ends clamped at 78
        {keys::end, keys::end, keys::end, keys::page_up},
        {keys::right, keys::right, keys::right, keys::right, keys::right, keys::up},
    };
    std::int64_t clock = 0;
    for (const auto& keys : moves) {
        run_main_loop(keys);
        for (int tick = 0; tick < 3; ++tick) {
            // The picture is compared only after three more loop runs at 60 ms clock steps.
            test_host.time_of_day_ms = clock += 60;
            run_main_loop({});
        }
        EXPECT_EQ(screen_view(), expected_view(scroll.top_row, scroll.left_col));
    }
}

TEST_F(Shifter, PageDownClampedAtTheBottomShiftsAndDrawsEightRows)
{
    // From row 70, a page of 24 would reach 94 but clamps to 78 = 102 - 24, so only 8 rows are
    // new: 8 x 40 puts.
    page_move(static_cast<std::int16_t>(70 - scroll.top_row), 0);
    RedrawFlags = redraw_full;
    run_main_loop({});
    display_counters = {};
    run_main_loop({keys::page_down});
    EXPECT_EQ(scroll.top_row, 78);
    EXPECT_EQ(display_counters.put_image_calls, 8 * 40);
    EXPECT_EQ(screen_view(), expected_view(78, scroll.left_col));
}

TEST_F(Shifter, ShiftMovesPixelsAndLeavesTheExposedOnes)
{
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ScreenPixels[320 * y + x] = static_cast<std::uint8_t>(x + 3 * y);
    const std::vector<std::uint8_t> before(ScreenPixels, ScreenPixels + 64000);
    auto at = [&](const std::vector<std::uint8_t>& pixels, int x, int y) { return pixels[320 * y + x]; };

    // Right 16 and up 8: after(x, y) equals before(x - 16, y + 8) over rows 0 to 183. The 16 left
    // columns and rows 184 to 191 keep their old pixels.
    shift_view(16, -8);
    const std::vector<std::uint8_t> after(ScreenPixels, ScreenPixels + 64000);
    for (int y = 0; y < 184; ++y)
        for (int x = 16; x < 320; ++x) ASSERT_EQ(at(after, x, y), at(before, x - 16, y + 8)) << x << ", " << y;
    EXPECT_EQ(at(after, 0, 0), at(before, 0, 0)) << "the exposed column keeps its old pixels";
    EXPECT_EQ(at(after, 100, 190), at(before, 100, 190)) << "the exposed row keeps its old pixels";
    EXPECT_TRUE(std::equal(before.begin() + 320 * 192, before.end(), after.begin() + 320 * 192)) << "status rows";
}

TEST_F(Shifter, ShiftOutOfViewOnEitherAxisChangesNothing)
{
    for (int i = 0; i < 64000; ++i) ScreenPixels[i] = static_cast<std::uint8_t>(i * 7);
    const std::vector<std::uint8_t> before(ScreenPixels, ScreenPixels + 64000);
    // A shift reaching 192 rows or 320 columns on either axis leaves the whole screen as it was.
    for (auto [dx, dy] : {std::pair{0, 192}, {0, -192}, {320, 0}, {-320, 8}, {8, -200}}) {
        shift_view(static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels)) << dx << ", " << dy;
    }
}

TEST_F(Shifter, NoMoveDrawsNothing)
{
    const std::vector<std::uint8_t> before(ScreenPixels, ScreenPixels + 64000);
    display_counters = {};
    redraw_incremental();
    EXPECT_EQ(display_counters.put_image_calls, 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), ScreenPixels));
}
} // namespace
