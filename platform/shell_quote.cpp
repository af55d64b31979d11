#include "platform/shell_quote.h"

namespace {
bool plain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-+./,:@%=").find(c) != std::string_view::npos;
}

bool control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
} // namespace

std::string shell_quoted(std::string_view word)
{
    std::string clean;
    bool all_plain = !word.empty();
    for (const char c : word) {
        clean += control(c) ? '?' : c;
        all_plain = all_plain && plain(c);
    }
    // '=' is plain except at the start, where some shells expand a following word.
    if (all_plain && clean[0] != '=') return clean;
    std::string quoted = "'";
    for (const char c : clean) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
