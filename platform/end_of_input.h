#pragma once
// The end of a script's standard input is one key press of its own, handed out once: at
// the second empty poll after the end, so that a wait for a fresh key (which first drains
// what is pending) still sees it.
#include "platform/host.h"

struct EndOfInput {
    bool ended = false;     // standard input has ended
    bool armed = false;     // one empty poll has passed since
    bool delivered = false; // the key press has been handed out
};

// Called when the key queue is empty; true with the key press when it is due.
bool take_end_of_input_key(EndOfInput& input, RawKey& key);
// Standard input has ended and its key press has not been handed out yet.
bool end_of_input_pending(const EndOfInput& input);
