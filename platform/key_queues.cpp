/*
 * Hands out key presses from the window and standard-input queues held in KeyQueues, changing
 * which source is asked first on each take.
 */
#include "platform/key_queues.h"

namespace {
bool take_front(std::deque<RawKey>& queue, RawKey& key)
{
    if (queue.empty()) return false;
    key = queue.front();
    queue.pop_front();
    return true;
}
} // namespace

bool take_next_key(KeyQueues& queues, RawKey& key)
{
    const bool input_first = queues.input_turn;
    // The turn flips on every call, even when both queues are empty or only one holds keys.
    queues.input_turn = !queues.input_turn;
    if (input_first) return take_front(queues.input, key) || take_front(queues.window, key);
    return take_front(queues.window, key) || take_front(queues.input, key);
}

bool keys_pending(const KeyQueues& queues) { return !queues.window.empty() || !queues.input.empty(); }

void discard_typed_ahead(KeyQueues& queues)
{
    queues.window.clear();
    if (!queues.input_is_script) queues.input.clear();
}

bool input_has_room(const KeyQueues& queues) { return queues.input.size() < input_queue_room; }
