/*
 * Ends the run with status 1, appending SDL's last error to the words.
 */
#include "platform/real_host/sdl_failure.h"

#include <SDL.h>

#include <string>

#include "platform/program_end.h"

void sdl_failure(const char* what) { leave_program(1, std::string(what) + ": " + SDL_GetError()); }
