#include "core/wait_key.h"

#include "platform/host.h"
#include "platform/keyboard.h"

namespace {
// The pointer means nothing to a wait for a key; its events, left queued, would keep the
// host from resting.
void drop_pointer_events()
{
    PointerEvent event;
    while (host_next_pointer_event(event)) {}
}
} // namespace

void wait_key()
{
    discard_typed_ahead_keys();
    while (poll_key().empty()) drop_pointer_events();
}
