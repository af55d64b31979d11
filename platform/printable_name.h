#pragma once
// A file name for a window title or the clipboard, where a control character could do
// harm or nothing sensible.
#include <string>
#include <string_view>

// The name with each control character (C0, DEL, C1) and each byte that is no UTF-8 text
// replaced by one "?"; every other character, "K\u00e4se" too, stays as it is.
std::string printable_name(std::string_view name);
