#include "platform/option_refusal.h"

#include "platform/printable_name.h"

std::string option_refusal(int returned, int option, std::string_view word, bool flag)
{
    // A long option is named by its word without any value; a short one by optopt alone,
    // since it may sit inside a cluster like -qx.
    const std::string long_seen = printable_name(word.substr(0, word.find('=')));
    const std::string short_seen = printable_name(std::string("-") + static_cast<char>(option));
    if (returned == ':') return "option '" + (word.starts_with("--") ? long_seen : short_seen) + "' needs a value";
    if (option == 0) return "unknown option '" + long_seen + "'";
    if (flag) return "option '" + long_seen + "' takes no value";
    return "unknown option '" + short_seen + "'";
}
