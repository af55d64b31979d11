#pragma once
// When a pass of the main loop that took a key also draws: keys are taken in batches, and
// the redraw, a reload and the pointer get their turn after a batch or once a display
// refresh has passed, so an input that never runs dry cannot starve the picture.
#include <cstdint>

// Keys taken before drawing gets its turn, however fast they come.
inline constexpr int keys_per_drawing_turn = 32;
// The longest wait for a drawing turn while keys keep coming: well inside one refresh.
inline constexpr std::int64_t drawing_turn_ms = 10;

struct DrawingTurn {
    int keys_since_drawing = 0;
    std::int64_t drawn_at_ms = 0; // time of day of the last drawing pass
};

// A pass that took a key at now_ms: whether it draws too. The time of day goes back to 0
// at midnight; a clock that went back counts as a turn passed.
bool drawing_turn_due(const DrawingTurn& turn, std::int64_t now_ms);
// A key was taken without drawing.
void note_key_taken(DrawingTurn& turn);
// A drawing pass ran at now_ms.
void note_drawing(DrawingTurn& turn, std::int64_t now_ms);
