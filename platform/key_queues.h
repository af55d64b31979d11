#pragma once
// The host's key presses from its two sources, the window and standard input. A wait for
// a fresh key throws away what a person typed ahead, but never what a script sent: a
// script's keys are all sent ahead. The sources take turns, so a flood on standard input
// cannot hold back a key from the window, and standard input is read only while its
// queue has room, so a flood cannot fill the memory either.
#include <cstddef>
#include <deque>

#include "platform/host.h"

// Keys standard input may hold before the host stops reading it for a while.
inline constexpr std::size_t input_queue_room = 32;

struct KeyQueues {
    std::deque<RawKey> window;
    std::deque<RawKey> input;
    bool input_is_script = false; // standard input is not a terminal
    bool input_turn = false;      // standard input goes first when both hold a key
};

// The oldest key of the source whose turn it is, or of the other if that one is empty.
bool take_next_key(KeyQueues& queues, RawKey& key);
bool keys_pending(const KeyQueues& queues);
// Drops what was typed ahead: the window's keys and a terminal's, not a script's.
void discard_typed_ahead(KeyQueues& queues);
// Standard input may be read now.
bool input_has_room(const KeyQueues& queues);
