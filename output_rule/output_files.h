#pragma once
// Files written whole or not at all: a new or regular file is written to a temporary file
// in its own folder and renamed into place, and every way out of the run removes what is
// left. What cannot be replaced is written where it is (output_plan.h).
#include <cstdio>
#include <string>
#include <sys/types.h>

#include "output_rule/output_plan.h"

struct PendingOutput {
    std::string path;      // where the file belongs, as given
    std::string place;     // what is written: the path, or the file a link at it leads to
    std::string temporary; // for replace: the file being written, beside the place
    WriteWay way = WriteWay::replace;
    std::FILE* file = nullptr;
    int fd = -1;
    int slot = -1;           // its place among the names an ending signal removes
    std::string failed_step; // set when a step other than opening the output failed
    std::string refusal;     // set when what is at its name is refused: the reason, in one line
    // Cleared after begin_output for a new file that must stay new: finish_output then
    // fails with EEXIST when something came to its name meanwhile.
    bool replace_existing = true;
};

// The number of outputs that can be pending at one time.
inline constexpr int max_pending_outputs = 8;

// Every signal whose default action ends the process removes the pending temporary files,
// says so on standard error ("PROGRAM: Terminated (SIGTERM)") and then ends the run as
// the signal would have, also in the middle of a wait to open a FIFO nobody reads; a
// signal ignored when the run started stays ignored. SIGXFSZ is ignored, so a file over
// the size limit fails as a write. Called once, before the first output is begun; the
// temporary files are named for the program too (".PROGRAM-XXXXXX", short whatever the
// output's name).
void remove_temporaries_on_ending_signals(const char* program);

// Opens the output for writing as its plan says (a temporary file for replace); returns
// 0 or the error code (errno), with failed_step naming the step when it was not the
// opening of the output itself. An output its plan refuses (plan_output) gives EISDIR
// for a folder and EINVAL for the rest, with the plan's reason in refusal.
int begin_output(const std::string& path, PendingOutput& output);
// Whether the temporary file may still be renamed over its place; 0 or the error code the
// rename would give. Checked for every output before the first rename.
int check_replaceable(const PendingOutput& output);
// Flushes and closes the written output and renames a temporary file into place, given
// the mode, owner and group of the file it replaces; returns 0 or the error code, and then
// the temporary file is gone.
int finish_output(PendingOutput& output);
// Closes the output and removes its temporary file; nothing new of it is left.
void abandon_output(PendingOutput& output);

// True when path names an existing file, through any links, that is the given file.
bool is_same_file(const std::string& path, dev_t device, ino_t inode);
