/*
 * Decides, from one snapshot of the host's state, whether a rest should end, present the picture
 * now, or wait for input until the nearest deadline.
 */
#include "platform/wait_policy.h"

#include <algorithm>

bool pass_was_quiet(const PassRecord& pass) { return pass.poll_found_nothing && !pass.new_tick; }

bool saved_state_due(bool state_saved, bool picture_stale) { return state_saved && !picture_stale; }

bool rest_ends_whatever_the_picture(const RestView& view)
{
    return view.keys_pending || view.end_key_due || view.input_to_take_back || (view.view_moving && view.tick_changed);
}

RestStep next_rest_step(const RestView& view)
{
    // The stop checks come before any timeout is worked out, so a pending key or due save never
    // waits out a deadline.
    if (rest_ends_whatever_the_picture(view)) return {RestAction::stop};
    if (saved_state_due(view.state_saved, view.picture_stale)) return {RestAction::stop};
    std::int64_t timeout_ms = -1;
    if (view.picture_stale) {
        if (view.ms_until_refresh <= 0) return {RestAction::present};
        timeout_ms = view.ms_until_refresh;
    }
    // The timeout -1 means no limit, so the first deadline replaces it and later ones keep the
    // smaller: a refresh in 16 and a tick in 5 give 5.
    const auto sooner = [&timeout_ms](std::int64_t ms) { timeout_ms = timeout_ms < 0 ? ms : std::min(timeout_ms, ms); };
    if (view.view_moving) sooner(view.ms_until_tick);
    if (view.ms_until_escape_flush >= 0) sooner(view.ms_until_escape_flush);
    if (view.ms_until_title >= 0) sooner(view.ms_until_title);
    if (view.input_in_background) sooner(background_look_ms);
    // A wait that nothing could end would never return.
    if (timeout_ms < 0 && !view.input_can_wake) return {RestAction::stop};
    return {RestAction::wait, timeout_ms};
}
