#pragma once
// A save state that ends before the last byte the layout names: shown all the same, the
// bytes it lacks as 0, and said once.
#include <cstdint>
#include <string>

// The bytes the layout names that the file does not hold; 0 for a whole file, and for
// one that is no regular file or cannot be opened, whose size says nothing.
std::int64_t state_bytes_short(const std::string& name);

// "131584 bytes short of a save state; the rest shows as colour 0"
std::string short_state_words(std::int64_t missing);
