#include "platform/end_of_input.h"

#include "platform/keyboard.h"

bool take_end_of_input_key(EndOfInput& input, RawKey& key)
{
    if (!input.ended || input.delivered) return false;
    if (!input.armed) {
        input.armed = true;
        return false;
    }
    input.delivered = true;
    key = raw_key::enter; // a key every wait takes and the main loop ignores
    return true;
}

bool end_of_input_pending(const EndOfInput& input) { return input.ended && !input.delivered; }
