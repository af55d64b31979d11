#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside it, which
// is renamed into place only when everything is written.
#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to path. An existing path is refused with EEXIST unless replace is
// set; then a link is followed and the file it names replaced, keeping its mode, and a
// device or FIFO is written into, never replaced. Returns 0 or the error code (errno),
// and on an error no temporary file is left.
int write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace);
