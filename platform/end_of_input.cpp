#include "platform/end_of_input.h"

bool take_end_of_input_key(EndOfInput& input, RawKey& key)
{
    if (!input.ended || input.delivered) return false;
    if (!input.armed) {
        input.armed = true;
        return false;
    }
    input.delivered = true;
    key = {13, 0x1C}; // Enter: a key every wait takes and the main loop ignores
    return true;
}

bool end_of_input_pending(const EndOfInput& input) { return input.ended && !input.delivered; }
