#include "platform/printable_name.h"

#include "platform/utf8_character.h"

std::string printable_name(std::string_view name)
{
    std::string shown;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = utf8_character_length(name.substr(at));
        if (length == 0 || is_control_character(utf8_character_code(name.substr(at, length))))
            shown += '?';
        else
            shown += name.substr(at, length);
        at += length == 0 ? 1 : length;
    }
    return shown;
}
