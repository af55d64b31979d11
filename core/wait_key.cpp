#include "core/wait_key.h"

#include "platform/keyboard.h"

void wait_key()
{
    discard_typed_ahead_keys();
    while (poll_key().empty()) {
    }
}
