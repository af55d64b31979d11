#pragma once
// Esc and the keys desktop programs quit by: they end the run from the map view and leave
// any other screen.
#include "platform/keyboard.h"

// q, Ctrl+Q (0x11) and Ctrl+W (0x17), the control characters as the keyboard gives them.
inline bool is_quit_key(const Key& key) { return key == "q" || key == "\x11" || key == "\x17"; }

// Esc as the keyboard gives it.
inline constexpr char esc_char = static_cast<char>(raw_key::escape.char_code);

// Esc or a quit key.
inline bool is_leave_key(const Key& key) { return key == std::string(1, esc_char) || is_quit_key(key); }
