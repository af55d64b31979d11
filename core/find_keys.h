#pragma once
// The map view's keys for finding a tile and for its screens.
#include "platform/keyboard.h"

// Acts on t, m, M, n, N, g and ? (F1 comes as an extended key); true when the key was one of them.
bool handle_find_key(const Key& key);
