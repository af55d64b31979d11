#pragma once
// The window's title at the display's pace: a pointer that sweeps the picture names a new
// cell at every move, and each title set costs the window system and the window manager
// a round of work. A title is set at most once per display refresh, and only when it
// differs from the one shown; the last one wanted is always shown in the end.
#include <cstdint>
#include <string>

struct TitlePace {
    std::string wanted;
    std::string shown;
    std::int64_t shown_at_ms = 0; // on a clock that never jumps
    bool ever_shown = false;
};

// Milliseconds until the wanted title may be set; 0 when it may be now, -1 when the
// title shown is already the one wanted.
std::int64_t ms_until_title(const TitlePace& pace, std::int64_t now_ms, std::int64_t refresh_ms);
// The wanted title was set at now_ms.
void title_shown(TitlePace& pace, std::int64_t now_ms);
