#pragma once
// The window's keyboard events as the PC keyboard queue would hold them.
#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/host.h"

// The keys of a key press and the text that came with it ("" for none).
std::vector<RawKey> raw_keys_for(const SDL_Keysym& key, std::string_view text);
