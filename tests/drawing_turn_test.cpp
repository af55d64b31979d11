// Keys taken in batches: a pass that took a key draws too once a batch is full or a
// display refresh's worth of time has gone by since the last drawing.
#include <gtest/gtest.h>

#include "core/drawing_turn.h"

TEST(DrawingTurn, AfterABatchOfKeysOrATurnsTime)
{
    struct Case {
        const char* what;
        int keys_since_drawing;
        std::int64_t drawn_at_ms, now_ms;
        bool due;
    };
    const Case cases[] = {
        {"the first key after a drawing, at once", 0, 1000, 1000, false},
        {"a batch not yet full, within the turn's time", keys_per_drawing_turn - 2, 1000, 1009, false},
        {"the key that fills the batch", keys_per_drawing_turn - 1, 1000, 1000, true},
        {"a batch overfull", keys_per_drawing_turn + 5, 1000, 1000, true},
        {"a turn's time gone by", 0, 1000, 1000 + drawing_turn_ms, true},
        {"just before the turn's time", 3, 1000, 1000 + drawing_turn_ms - 1, false},
        {"past midnight the clock reads less", 0, 86'399'995, 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawing_turn_due({c.keys_since_drawing, c.drawn_at_ms}, c.now_ms), c.due) << c.what;
    }
}

TEST(DrawingTurn, KeysCountUntilADrawingStartsAfresh)
{
    DrawingTurn turn;
    note_drawing(turn, 500);
    for (int n = 1; n < keys_per_drawing_turn; ++n) {
        EXPECT_FALSE(drawing_turn_due(turn, 500)) << "key " << n;
        note_key_taken(turn);
    }
    EXPECT_TRUE(drawing_turn_due(turn, 500));
    note_drawing(turn, 505);
    EXPECT_EQ(turn.keys_since_drawing, 0);
    EXPECT_FALSE(drawing_turn_due(turn, 505));
    EXPECT_TRUE(drawing_turn_due(turn, 505 + drawing_turn_ms));
}
