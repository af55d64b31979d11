/*
 * Exercises the scroll model's shared state: the scroll position, its velocity on each axis, its
 * limits, and the RedrawFlags it raises. SetUp runs in a fixed order: zeroed scroll state, then
 * the view geometry, then the limits taken from it. Arrow presses only change a velocity through
 * nudge_velocity. scroll_step then moves by the velocities and clamps to the limits, while
 * page_move jumps and stops. Every position change is expected to set exactly redraw_moved, and no
 * change leaves RedrawFlags at 0.
 */
#include <gtest/gtest.h>

#include "core/scroll_model.h"

namespace {
class ScrollModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroed first, so no position, velocity or limit from an earlier test carries over into
        // the next one.
        scroll = {};
        RedrawFlags = 0;
        init_view_geometry();
        set_scroll_limits();
    }
};

TEST_F(ScrollModel, StartsCentredWithLimitsOfTheMap)
{
    // The limits are the map's size less the view's: 78 + 24 = 102 rows and 472 + 40 = 512
    // columns. The start 39, 236 is half of each maximum, the centre.
    EXPECT_EQ(scroll.top_row, 39);
    EXPECT_EQ(scroll.left_col, 236);
    EXPECT_EQ(scroll.drawn_top_row, 39);
    EXPECT_EQ(scroll.drawn_left_col, 236);
    EXPECT_EQ(scroll.min_top_row, 0);
    EXPECT_EQ(scroll.max_top_row, 78);
    EXPECT_EQ(scroll.min_left_col, 0);
    EXPECT_EQ(scroll.max_left_col, 472);
    EXPECT_EQ(view_geometry.view_rows, 24);
    EXPECT_EQ(view_geometry.view_cols, 40);
    EXPECT_EQ(scroll.row_velocity, 0);
    EXPECT_EQ(scroll.col_velocity, 0);
}

struct VelocityCase {
    std::int16_t start;
    std::int16_t direction;
    std::vector<std::int16_t> after_each_press;
};

TEST_F(ScrollModel, VelocityRule)
{
    // The rule these rows encode: a press along the current motion adds one, up to a magnitude of
    // 5. A press against the motion stops that axis at 0 first, so 3 with -1 gives 0, then -1.
    const VelocityCase cases[] = {
        {0, +1, {1, 2, 3, 4, 5, 5, 5}},
        {0, -1, {-1, -2, -3, -4, -5, -5, -5}},
        {3, -1, {0, -1}},
        {-2, +1, {0, 1}},
    };
    for (const VelocityCase& c : cases) {
        for (Axis axis : {Axis::rows, Axis::columns}) {
            // Both velocities are reset for each axis run, so the check on the other axis starts
            // from 0 and catches any leak between axes.
            scroll.row_velocity = scroll.col_velocity = 0;
            std::int16_t& moved = axis == Axis::rows ? scroll.row_velocity : scroll.col_velocity;
            const std::int16_t& other = axis == Axis::rows ? scroll.col_velocity : scroll.row_velocity;
            moved = c.start;
            for (std::int16_t expected : c.after_each_press) {
                nudge_velocity(axis, c.direction);
                EXPECT_EQ(moved, expected) << "from " << c.start << " direction " << c.direction;
                EXPECT_EQ(other, 0) << "an arrow changes only its own axis";
            }
        }
    }
    // nudge_velocity only alters velocities, so the start row of 39 is still there after all the
    // presses.
    EXPECT_EQ(scroll.top_row, 39) << "the position changes only at a step";
}

struct StepCase {
    const char* name;
    std::int16_t top_row, left_col, row_velocity, col_velocity;
    std::int16_t want_top_row, want_left_col, want_row_velocity, want_col_velocity;
    bool want_moved;
};

TEST_F(ScrollModel, ScrollStepClampsAtEveryLimit)
{
    // Worked rows: 77 + 5 = 82 clamps to 78 and that axis stops. At 78, a further 1 is clamped to
    // no move, so the velocity still drops to 0 but nothing is flagged. A clamp stops only its own
    // axis: at 470 + 5 the column stops at 472 while the row goes on, 10 + 2 = 12.
    const StepCase cases[] = {
        {"free diagonal", 39, 236, 2, -3, 41, 233, 2, -3, true},
        {"bottom reached", 77, 236, 5, 0, 78, 236, 0, 0, true},
        {"at the bottom", 78, 236, 1, 0, 78, 236, 0, 0, false},
        {"top reached", 2, 236, -5, 0, 0, 236, 0, 0, true},
        {"at the top", 0, 236, -1, 0, 0, 236, 0, 0, false},
        {"left edge", 10, 3, 0, -4, 10, 0, 0, 0, true},
        {"right edge, diagonal goes on down", 10, 470, 2, 5, 12, 472, 2, 0, true},
        {"at the right, still moving down", 10, 472, 1, 1, 11, 472, 1, 0, true},
        {"resting", 10, 10, 0, 0, 10, 10, 0, 0, false},
    };
    for (const StepCase& c : cases) {
        scroll.top_row = c.top_row;
        scroll.left_col = c.left_col;
        scroll.row_velocity = c.row_velocity;
        scroll.col_velocity = c.col_velocity;
        RedrawFlags = 0;
        scroll_step();
        EXPECT_EQ(scroll.top_row, c.want_top_row) << c.name;
        EXPECT_EQ(scroll.left_col, c.want_left_col) << c.name;
        EXPECT_EQ(scroll.row_velocity, c.want_row_velocity) << c.name;
        EXPECT_EQ(scroll.col_velocity, c.want_col_velocity) << c.name;
        // redraw_moved is expected only when top_row or left_col actually changed.
        EXPECT_EQ(RedrawFlags, c.want_moved ? redraw_moved : 0) << c.name;
    }
}

struct PageCase {
    const char* name;
    std::int16_t top_row, left_col, delta_row, delta_col;
    std::int16_t want_top_row, want_left_col;
    bool want_moved;
};

TEST_F(ScrollModel, PageMovesStopBothAxesAndClamp)
{
    // Deltas of 24 rows and 40 columns are one view each. PgDn 70 + 24 = 94 clamps to 78, End 460
    // + 40 = 500 clamps to 472, and Home 20 - 40 clamps to 0.
    const PageCase cases[] = {
        {"PgDn near the bottom", 70, 236, 24, 0, 78, 236, true}, {"PgDn in the middle", 10, 236, 24, 0, 34, 236, true},
        {"PgUp at the top", 0, 236, -24, 0, 0, 236, false},      {"End near the right", 39, 460, 0, 40, 39, 472, true},
        {"Home near the left", 39, 20, 0, -40, 39, 0, true},
    };
    for (const PageCase& c : cases) {
        scroll.top_row = c.top_row;
        scroll.left_col = c.left_col;
        // Velocities on both axes show that page_move stops both, even when it moves along only
        // one.
        scroll.row_velocity = 3;
        scroll.col_velocity = -2;
        RedrawFlags = 0;
        page_move(c.delta_row, c.delta_col);
        EXPECT_EQ(scroll.top_row, c.want_top_row) << c.name;
        EXPECT_EQ(scroll.left_col, c.want_left_col) << c.name;
        EXPECT_EQ(scroll.row_velocity, 0) << c.name;
        EXPECT_EQ(scroll.col_velocity, 0) << c.name;
        EXPECT_EQ(RedrawFlags, c.want_moved ? redraw_moved : 0) << c.name;
    }
}

TEST_F(ScrollModel, MapsSmallerThanTheViewAreCentredAndFixed)
{
    struct Case {
        std::int16_t map_rows, map_cols, want_row, want_col;
    };
    // For each map, min and max come out equal, so the position is pinned where the smaller map
    // sits centred in the view.
    const Case cases[] = {
        {11, 31, -6, -4}, // 13 / -2 and 9 / -2 truncate toward zero
        {24, 40, 0, 0},   // exactly the view's size
        {10, 30, -7, -5},
    };
    for (const Case& c : cases) {
        view_geometry.map_rows = c.map_rows;
        view_geometry.map_cols = c.map_cols;
        set_scroll_limits();
        EXPECT_EQ(scroll.min_top_row, c.want_row);
        EXPECT_EQ(scroll.max_top_row, c.want_row);
        EXPECT_EQ(scroll.min_left_col, c.want_col);
        EXPECT_EQ(scroll.max_left_col, c.want_col);
        scroll.top_row = c.want_row;
        scroll.left_col = c.want_col;
        scroll.row_velocity = 5;
        scroll.col_velocity = -5;
        RedrawFlags = 0;
        // Even large velocities leave a pinned position where it is; the step zeroes them and
        // flags nothing.
        scroll_step();
        EXPECT_EQ(scroll.top_row, c.want_row);
        EXPECT_EQ(scroll.left_col, c.want_col);
        EXPECT_EQ(scroll.row_velocity, 0);
        EXPECT_EQ(scroll.col_velocity, 0);
        EXPECT_EQ(RedrawFlags, 0);
    }
}

TEST_F(ScrollModel, PageMoveClampedToNothingStillStopsBothAxes)
{
    // RedrawFlags is still 0 from SetUp, and a page up from row 0 has nothing to move.
    scroll.top_row = 0;
    scroll.row_velocity = -4;
    scroll.col_velocity = 2;
    page_move(-24, 0);
    EXPECT_EQ(scroll.row_velocity, 0);
    EXPECT_EQ(scroll.col_velocity, 0);
    EXPECT_EQ(RedrawFlags, 0);
}
} // namespace
