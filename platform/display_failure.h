#pragma once
// Why the display could not be opened, in the words of the line on standard error.
#include <string>
#include <string_view>

// display: $DISPLAY, or null when unset; wanted_driver: a video driver the user asked
// for ($SDL_VIDEODRIVER), or null; library_error: what the graphics library said. The
// library's words serve only for a driver the user chose; for the X display the
// viewer's own say what to mend.
std::string display_failure(const char* display, const char* wanted_driver, std::string_view library_error);
