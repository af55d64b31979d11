#pragma once
// What every output written through a temporary file shares: the place its bytes go when a
// link stands at its name, and what the new file takes over from the one it replaces.
#include <string>
#include <sys/types.h>

// The folder part of a path with its slash, or "" for a name alone.
std::string folder_prefix(const std::string& path);

// A link at the name is followed, so the file it leads to is written and the link stays;
// a link to a file not made yet leads to where that file is to be. Else the path itself.
std::string place_of(const std::string& path);

// Gives the file open at fd the mode, owner and group of the file at place, as far as the
// user may give them, or the usual mode of a new file when nothing is there; returns 0 or
// the error code (errno). Called once every byte is written, as a write by a user without
// the power to keep them clears the set-ID bits.
int take_over_owner_and_mode(int fd, const std::string& place);
