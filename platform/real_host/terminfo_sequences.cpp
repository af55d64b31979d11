#include "platform/real_host/terminfo_sequences.h"

// term.h names every capability as a macro: it stays in this file.
#include <term.h>

#include <string>

#include "platform/terminfo_padding.h"

namespace {
TerminalSequence look_up(const char* capability)
{
    TerminalSequence sequence{};
    const char* const text = ::tigetstr(capability);
    if (text == nullptr || text == reinterpret_cast<char*>(-1)) return sequence;
    const std::string bytes = without_padding(text);
    // Cut short, a sequence could leave the terminal in a state of its own: none at all.
    if (bytes.size() > sizeof sequence.bytes) return sequence;
    bytes.copy(sequence.bytes, bytes.size());
    sequence.size = bytes.size();
    return sequence;
}
} // namespace

TerminalSequences look_up_terminal_sequences(int output)
{
    TerminalSequences found;
    int result = 0;
    if (::setupterm(nullptr, output, &result) != 0) return found;
    found.enter_alternate = look_up("smcup");
    found.leave_alternate = look_up("rmcup");
    found.clear = look_up("clear");
    if (found.enter_alternate.size == 0 || found.leave_alternate.size == 0)
        found.enter_alternate.size = found.leave_alternate.size = 0;
    ::del_curterm(cur_term);
    return found;
}
