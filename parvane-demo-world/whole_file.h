#pragma once
// A file written whole or not at all: the bytes go to a temporary file beside it, which
// is renamed into place only when everything is written.
#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes to path. A folder at the name is refused, and anything else there is
// refused as "File exists" unless replace is set; then it is written as the export writes
// its outputs (output_rule/output_plan.h): a link is followed, a file replaced keeping its
// mode, owner and group, a file that may be written but not replaced written in place, a
// FIFO or a character device written into, and anything else refused. Returns "" or the
// reason, in one line; on a failure no temporary file is left.
std::string write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace);
