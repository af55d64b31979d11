#pragma once

// Ends the run with what SDL says went wrong; for every SDL failure of the real host.
[[noreturn]] void sdl_failure(const char* what);
