/*
 * Chooses the message: the library's own words for a driver the user chose other than x11,
 * otherwise a note that DISPLAY is unset or unreachable.
 */
#include "platform/display_failure.h"

#include "platform/shell_quote.h"

std::string display_failure(const char* display, const char* wanted_driver, std::string_view library_error)
{
    const std::string what = "Cannot open the graphics screen: ";
    if (wanted_driver != nullptr && *wanted_driver != '\0' && std::string_view(wanted_driver) != "x11")
        return what + std::string(library_error);
    if (display == nullptr || *display == '\0') return what + "no display given (DISPLAY is not set)";
    return what + "cannot connect to the display " + shell_quoted(display);
}
