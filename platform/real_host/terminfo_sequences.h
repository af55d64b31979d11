#pragma once
// The sequences of the terminal on standard output, looked up in terminfo for TERM.
#include <cstddef>

// One sequence, its padding worked out; empty where the terminal has none.
struct TerminalSequence {
    char bytes[128];
    std::size_t size;
};

struct TerminalSequences {
    TerminalSequence enter_alternate{}, leave_alternate{}, clear{};
};

// An unset, unknown or dumb TERM gives no sequence at all. An alternate screen comes
// with both its ways or not at all.
TerminalSequences look_up_terminal_sequences(int output);
