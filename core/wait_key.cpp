#include "core/wait_key.h"

#include "platform/keyboard.h"

void wait_key()
{
    while (!poll_key().empty()) {
    }
    while (poll_key().empty()) {
    }
}
