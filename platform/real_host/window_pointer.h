#pragma once
// The window's mouse events as pointer events on the 320 x 200 screen.
#include <SDL.h>

#include <deque>

#include "platform/host.h"

// Joins the pointer event an SDL event stands for, if any, to the queue; true if it did.
bool read_pointer_event(const SDL_Event& event, std::deque<PointerEvent>& pointer);
