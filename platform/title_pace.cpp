/*
 * Callers set the title once ms_until_title returns 0, then call title_shown so later waits count
 * from that moment.
 */
#include "platform/title_pace.h"

std::int64_t ms_until_title(const TitlePace& pace, std::int64_t now_ms, std::int64_t refresh_ms)
{
    if (pace.ever_shown && pace.wanted == pace.shown) return -1;
    // The first title goes out at once, unpaced.
    if (!pace.ever_shown) return 0;
    const std::int64_t since = now_ms - pace.shown_at_ms;
    return since >= refresh_ms ? 0 : refresh_ms - since;
}

void title_shown(TitlePace& pace, std::int64_t now_ms)
{
    pace.shown = pace.wanted;
    pace.shown_at_ms = now_ms;
    pace.ever_shown = true;
}
