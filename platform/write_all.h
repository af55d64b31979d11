#pragma once
// Writes to a descriptor, async-signal-safe, so the signal handlers may use it too.
#include <cstddef>

// Writes all of text; gives up on an error, leaving the rest unwritten.
void write_all(int fd, const char* text, std::size_t size);
