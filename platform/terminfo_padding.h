#pragma once
// A terminfo string as the terminal is to receive it.
#include <string>
#include <string_view>

// The string without its delays, "$<50>" or "$<5*/>": a terminal emulator needs none, and
// waiting is no business of a signal handler.
std::string without_padding(std::string_view capability);
