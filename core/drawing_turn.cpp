/*
 * Keeps the count of keys and the time that decide when a pass that took a key also draws.
 */
#include "core/drawing_turn.h"

bool drawing_turn_due(const DrawingTurn& turn, std::int64_t now_ms)
{
    const std::int64_t since = now_ms - turn.drawn_at_ms;
    // The +1 counts this pass's own key, so the 32nd key since drawing draws.
    return turn.keys_since_drawing + 1 >= keys_per_drawing_turn || since >= drawing_turn_ms || since < 0;
}

void note_key_taken(DrawingTurn& turn) { ++turn.keys_since_drawing; }

void note_drawing(DrawingTurn& turn, std::int64_t now_ms) { turn = {0, now_ms}; }
