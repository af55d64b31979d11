/*
 * Copies a capability byte by byte, dropping each "$<...>" delay made only of digits, '.', '*' and
 * '/'; an unclosed or any other "$<" is copied as text.
 */
#include "platform/terminfo_padding.h"

std::string without_padding(std::string_view capability)
{
    std::string bytes;
    for (std::size_t at = 0; at < capability.size(); ++at) {
        if (capability.substr(at, 2) == "$<") {
            const std::size_t end = capability.find('>', at);
            const std::string_view delay = capability.substr(at + 2, end == std::string_view::npos ? 0 : end - at - 2);
            // Only a delay's own characters make one; anything else is text.
            if (end != std::string_view::npos && !delay.empty() &&
                delay.find_first_not_of("0123456789.*/") == std::string_view::npos) {
                // Jumping to the '>' lets the loop's ++at resume just past it, so none of the
                // delay is copied.
                at = end;
                continue;
            }
        }
        bytes += capability[at];
    }
    return bytes;
}
