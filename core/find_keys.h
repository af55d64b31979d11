#pragma once
// The map view's keys for finding a tile, its screens and quitting as desktop programs do.
#include "platform/keyboard.h"

// q, Ctrl+Q and Ctrl+W: they end the run from the map view and leave any other screen.
bool is_quit_key(const Key& key);
// F1 and ?: the help screen.
bool is_help_key(const Key& key);

// Acts on t, m, M, n, N, g and ?; true when the key was one of them.
bool handle_find_key(const Key& key);
