#pragma once
// The keys desktop programs quit by: they end the run from the map view and leave any
// other screen, as Esc does.
#include "platform/keyboard.h"

// q, Ctrl+Q (0x11) and Ctrl+W (0x17), the control characters as the keyboard gives them.
inline bool is_quit_key(const Key& key) { return key == "q" || key == "\x11" || key == "\x17"; }
