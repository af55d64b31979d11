/*
 * Checks how a pointer position in the window's output pixels becomes a position on the 320 x 200
 * screen, how window points scale to output pixels, how wheel turns become row and column notches,
 * and how pointer events queue. Each mapping case is checked twice. screen_point_at counts on past
 * the picture into the bars and beyond the window, while screen_pixel_at gives a pixel only on the
 * picture itself. The scaler test ties the mapping to prepare_scaler's samples, so a change to
 * either one must keep the two agreeing.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "platform/picture_scaler.h"
#include "platform/pointer_mapping.h"

namespace {
struct MappingCase {
    const char* what;
    int output_x, output_y;
    ScreenPoint point;                    // counted on past the picture's edges
    std::optional<ScreenPoint> on_screen; // none in the bars and outside the window
};

// Builds the picture rectangle once for the window size, and every case of the call is checked
// against that one layout.
void expect_mapping(int output_width, int output_height, const std::vector<MappingCase>& cases)
{
    const PictureRect rect = picture_rect(output_width, output_height);
    for (const MappingCase& c : cases) {
        EXPECT_EQ(screen_point_at(rect, c.output_x, c.output_y), c.point) << c.what;
        EXPECT_EQ(screen_pixel_at(rect, c.output_x, c.output_y), c.on_screen) << c.what;
    }
}

// At 960 x 720 each screen pixel is 3 output pixels wide and 3.6 tall. Row 28 gives 28 / 3.6 =
// 7.8, so row 7, and row 29 gives 8.05, so row 8. Points left of or above the window round down,
// so -1 gives -1 and -30 gives -10, never 0.
TEST(PointerMapping, DefaultWindowThreePixelsAcrossThreePointSixDown)
{
    expect_mapping(960, 720,
                   {
                       {"top left corner", 0, 0, {0, 0}, ScreenPoint{0, 0}},
                       {"top right corner", 959, 0, {319, 0}, ScreenPoint{319, 0}},
                       {"bottom left corner", 0, 719, {0, 199}, ScreenPoint{0, 199}},
                       {"bottom right corner", 959, 719, {319, 199}, ScreenPoint{319, 199}},
                       {"last pixel of cell column 0", 23, 0, {7, 0}, ScreenPoint{7, 0}},
                       {"first pixel of cell column 1", 24, 0, {8, 0}, ScreenPoint{8, 0}},
                       {"last pixel of cell column 1", 47, 0, {15, 0}, ScreenPoint{15, 0}},
                       {"first pixel of cell column 2", 48, 0, {16, 0}, ScreenPoint{16, 0}},
                       {"last pixel of cell row 0", 0, 28, {0, 7}, ScreenPoint{0, 7}},
                       {"first pixel of cell row 1", 0, 29, {0, 8}, ScreenPoint{0, 8}},
                       {"last pixel of cell row 1", 0, 57, {0, 15}, ScreenPoint{0, 15}},
                       {"first pixel of cell row 2", 0, 58, {0, 16}, ScreenPoint{0, 16}},
                       {"last pixel of the view", 959, 690, {319, 191}, ScreenPoint{319, 191}},
                       {"first pixel of the status row", 0, 691, {0, 192}, ScreenPoint{0, 192}},
                       {"left of the window", -1, 100, {-1, 27}, std::nullopt},
                       {"right of the window", 960, 100, {320, 27}, std::nullopt},
                       {"above the window", 100, -1, {33, -1}, std::nullopt},
                       {"below the window", 100, 720, {33, 200}, std::nullopt},
                       {"far left, whole cells below zero", -30, 0, {-10, 0}, std::nullopt},
                   });
}

// Traced: x 1279 is 1039 pixels into the picture, and 1039 / 2.5 = 415.6, so the point is column
// 415, far past column 319. x 239 is one output pixel left of the picture and gives -1.
TEST(PointerMapping, WideWindowHasBarsLeftAndRight)
{
    // 1280 x 600: the picture is 800 x 600 from x = 240, two and a half pixels across.
    expect_mapping(1280, 600,
                   {
                       {"last pixel of the left bar", 239, 10, {-1, 3}, std::nullopt},
                       {"picture's top left corner", 240, 0, {0, 0}, ScreenPoint{0, 0}},
                       {"picture's top right corner", 1039, 0, {319, 0}, ScreenPoint{319, 0}},
                       {"picture's bottom left corner", 240, 599, {0, 199}, ScreenPoint{0, 199}},
                       {"picture's bottom right corner", 1039, 599, {319, 199}, ScreenPoint{319, 199}},
                       {"first pixel of the right bar", 1040, 10, {320, 3}, std::nullopt},
                       {"window's right edge", 1279, 10, {415, 3}, std::nullopt},
                       {"last pixel of cell column 0", 259, 0, {7, 0}, ScreenPoint{7, 0}},
                       {"first pixel of cell column 1", 260, 0, {8, 0}, ScreenPoint{8, 0}},
                       {"last pixel of the view", 240, 575, {0, 191}, ScreenPoint{0, 191}},
                       {"first pixel of the status row", 240, 576, {0, 192}, ScreenPoint{0, 192}},
                   });
}

// Row 639 is 479 rows into the picture, and 479 x 200 / 480 = 199.6, the last screen row. Row 640
// is the first row of the bottom bar and counts on to 200.
TEST(PointerMapping, TallWindowHasBarsAboveAndBelow)
{
    // 640 x 800: the picture is 640 x 480 from y = 160.
    expect_mapping(640, 800,
                   {
                       {"last pixel of the top bar", 0, 159, {0, -1}, std::nullopt},
                       {"picture's first row", 0, 160, {0, 0}, ScreenPoint{0, 0}},
                       {"picture's last row", 639, 639, {319, 199}, ScreenPoint{319, 199}},
                       {"first pixel of the bottom bar", 639, 640, {319, 200}, std::nullopt},
                   });
}

// The pointer names the screen pixel the scaler shows most at its output pixel, so a press
// on the status row's top pixel row, at any window size, lands on the status row.
TEST(PointerMapping, EveryOutputPixelNamesTheScreenPixelShownMostThere)
{
    for (int height = 100; height <= 2200; ++height) {
        // Each height gets the rounded 4 by 3 width, (height x 4 + 2) / 3. At 100 rows that is
        // 134.
        const PictureRect rect = picture_rect((height * 4 + 2) / 3, height);
        PictureScaler scaler;
        prepare_scaler(scaler, rect);
        for (int i = 0; i < rect.height; ++i) {
            const AxisSample& row = scaler.rows[static_cast<std::size_t>(i)];
            // A weight below 128 takes the sample's first screen row, otherwise its second; the
            // pointer mapping must name that same row at every output row.
            const int shown = row.weight < 128 ? row.first : row.second;
            ASSERT_EQ(screen_point_at(rect, rect.x, rect.y + i).y, shown) << "height " << height << ", row " << i;
        }
        // Columns are checked the same way, along the picture's top row.
        for (int i = 0; i < rect.width; ++i) {
            const AxisSample& column = scaler.columns[static_cast<std::size_t>(i)];
            const int shown = column.weight < 128 ? column.first : column.second;
            ASSERT_EQ(screen_point_at(rect, rect.x + i, rect.y).x, shown) << "height " << height << ", column " << i;
        }
    }
}

TEST(PointerMapping, WindowPointsOnHighDensityOutputs)
{
    // window_to_output scales a window point by output size over window size: 959 x 1920 / 960 =
    // 1918, and -1 doubles to -2.
    EXPECT_EQ(window_to_output(100, 960, 960), 100);
    EXPECT_EQ(window_to_output(100, 960, 1920), 200);
    EXPECT_EQ(window_to_output(959, 960, 1920), 1918);
    EXPECT_EQ(window_to_output(-1, 960, 1920), -2);
    EXPECT_EQ(window_to_output(5, 0, 0), 5) << "a window of no size leaves the point alone";
}

// The first count moves rows and the second columns. A turn away (y = 1) gives -1 rows, Flipped
// negates both counts, and a diagonal turn gives both. Shift sends a vertical turn to the columns
// but leaves a horizontal turn as it is.
TEST(PointerMapping, WheelAwayGoesTowardsRowZeroOrColumnZero)
{
    struct Case {
        const char* what;
        int x, y;
        bool flipped, shift;
        WheelNotches want;
    };
    const Case cases[] = {
        {"away", 0, 1, false, false, {-1, 0}},
        {"towards", 0, -1, false, false, {1, 0}},
        {"two notches away", 0, 2, false, false, {-2, 0}},
        {"away, flipped", 0, 1, true, false, {1, 0}},
        {"towards, flipped", 0, -1, true, false, {-1, 0}},
        {"away with Shift", 0, 1, false, true, {0, -1}},
        {"towards with Shift", 0, -1, false, true, {0, 1}},
        {"away with Shift, flipped", 0, 1, true, true, {0, 1}},
        {"horizontal left", -1, 0, false, false, {0, -1}},
        {"horizontal right", 1, 0, false, false, {0, 1}},
        {"horizontal right, flipped", 1, 0, true, false, {0, -1}},
        {"horizontal right with Shift", 1, 0, false, true, {0, 1}},
        {"diagonal", 1, 1, false, false, {-1, 1}},
        {"nothing", 0, 0, false, false, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(wheel_notches(c.x, c.y, c.flipped, c.shift), c.want) << c.what;
}

TEST(PointerMapping, OnlyTheLatestOfSeveralMovesIsKept)
{
    const PointerEvent move_a{PointerAction::move, 1, 2, true};
    const PointerEvent move_b{PointerAction::move, 3, 4, true};
    const PointerEvent press{PointerAction::press, 3, 4, true, 1};
    const PointerEvent wheel{PointerAction::wheel, 0, 0, false, 0, -1, 0};
    std::deque<PointerEvent> queue;
    // Two moves in a row leave only the second.
    for (const PointerEvent& e : {move_a, move_b}) queue_pointer_event(queue, e);
    EXPECT_EQ(queue, (std::deque<PointerEvent>{move_b}));
    // A move that arrives while a move is last in the queue replaces it, and any other event ends
    // that run. So {move_b} followed by press, move_a, move_b, wheel, move_a becomes move_b,
    // press, move_b, wheel, move_a.
    for (const PointerEvent& e : {press, move_a, move_b, wheel, move_a}) queue_pointer_event(queue, e);
    EXPECT_EQ(queue, (std::deque<PointerEvent>{move_b, press, move_b, wheel, move_a}))
        << "a press or a wheel turn keeps the moves before it";
}
} // namespace
