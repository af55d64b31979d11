#pragma once
// When the host may rest between the viewer's passes, and for how long. The viewer polls
// without pause; these rules let the host sleep through passes that could change nothing
// and still show every key and every clock step as soon as it is due. Host-free, so the
// rules are tested without a window.
#include <cstdint>

// How the viewer's last pass went, as its polls showed it.
struct PassRecord {
    bool poll_found_nothing = false; // the poll that began the pass returned no key
    bool clock_read = false;         // the view moves, so the clock paces it
    bool new_tick = false;           // a new tick came, so a step was taken
};

// The pass left nothing to do: its poll found no key, and no step was taken whose picture
// the next pass draws. Only then may the next poll rest.
bool pass_was_quiet(const PassRecord& pass);

// What the host sees at one moment of a rest.
struct RestView {
    bool keys_pending = false;               // a key press waits in the queue
    bool end_key_due = false;                // standard input ended; its key press is still to come
    bool view_moving = false;                // the last pass read the clock
    bool tick_changed = false;               // the clock's tick differs from the one last read
    bool picture_stale = false;              // the window shows something older than the screen
    std::int64_t ms_until_refresh = 0;       // until a present is allowed again
    std::int64_t ms_until_tick = 0;          // until the clock's next tick
    std::int64_t ms_until_escape_flush = -1; // until a lone ESC is taken as Esc; -1: none waits
    bool input_can_wake = false;             // a window or standard input could end a wait
    bool input_in_background = false;        // the terminal is the shell's until fg, which may send no signal
    bool input_to_take_back = false;         // fg gave the terminal back, still in the shell's settings
    bool state_saved = false;                // a save, a stop or new permissions of the followed file, not yet read
    std::int64_t ms_until_title = -1;        // until a changed window title may be set; -1: none waits
};

// A finished save goes to the viewer once the picture of the one before has been shown:
// a burst of saves then costs one reload per display refresh at most, the last one included.
bool saved_state_due(bool state_saved, bool picture_stale);

// How often a viewer in the background looks whether fg has given it its terminal back.
inline constexpr std::int64_t background_look_ms = 100;

enum class RestAction {
    stop,    // go back to the viewer's poll
    present, // show the picture now, then look again
    wait,    // wait for input at most timeout_ms (-1: no limit), then look again
};

struct RestStep {
    RestAction action = RestAction::stop;
    std::int64_t timeout_ms = -1;
    bool operator==(const RestStep&) const = default;
};

// The rest ends now whatever the window shows: the host may then skip comparing the
// picture, which costs a pass over the whole screen.
bool rest_ends_whatever_the_picture(const RestView& view);

RestStep next_rest_step(const RestView& view);
