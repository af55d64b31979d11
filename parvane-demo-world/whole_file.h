#pragma once
// A file written whole or not at all, through the output code the export uses
// (output_rule/output_files.h): the bytes go to a temporary file beside it, which is
// renamed into place only when everything is written.
#include <cstdint>
#include <string>
#include <vector>

#include "output_rule/output_files.h"

// Opens path for writing, before the bytes are made, so that a refusal comes at once and
// a FIFO waits for its reader first; "-" is standard output, refused when it is a
// terminal. A folder at the name is refused, and anything else there is refused as "File
// exists" unless replace is set; then it is written as the export writes its outputs
// (output_rule/output_plan.h): a link is followed, a file replaced keeping its mode, owner
// and group, a file that may be written but not replaced written in place, a FIFO or a
// character device written into, and anything else refused. A new file is not put over
// one that came to its name meanwhile. Returns "" or the reason, in one line. The ending
// signals are to be taken over first (remove_temporaries_on_ending_signals).
std::string begin_whole_file(const std::string& path, bool replace, PendingOutput& output);
// Writes the bytes and puts the file in place; returns "" or the reason, and on a failure
// no temporary file is left.
std::string finish_whole_file(PendingOutput& output, const std::vector<std::uint8_t>& bytes);
