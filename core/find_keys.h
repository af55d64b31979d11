#pragma once
// The map view's keys for finding a tile, its screens and quitting as desktop programs do.
#include "platform/keyboard.h"

// q, Ctrl+Q and Ctrl+W: they end the run from the map view and leave any other screen.
bool is_quit_key(const Key& key);

// Acts on t, m, M, n, N, g and ? (F1 comes as an extended key); true when the key was one of them.
bool handle_find_key(const Key& key);
