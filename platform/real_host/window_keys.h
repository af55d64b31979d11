#pragma once
// The window's keyboard events as the PC keyboard queue would hold them.
#include <SDL.h>

#include "platform/host.h"

// The key press a keyboard event stands for; keys like Shift on their own are none.
bool raw_key_for(const SDL_Keysym& key, RawKey& raw);
