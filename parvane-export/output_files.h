#pragma once
// Files written whole or not at all: each output is written to a temporary file in its
// own folder and renamed into place, and every way out of the run removes what is left.
#include <cstdio>
#include <string>
#include <sys/types.h>

struct PendingOutput {
    std::string path;      // where the file belongs
    std::string temporary; // the file being written, beside it
    std::FILE* file = nullptr;
    int slot = -1; // its place among the names an interruption removes
};

// The number of outputs that can be pending at one time.
inline constexpr int max_pending_outputs = 8;

// SIGINT, SIGTERM and SIGHUP remove the pending temporary files and then end the run
// as the signal would have.
void remove_temporaries_on_interrupt();

// Creates the temporary file for path; returns 0 or the error code (errno).
int begin_output(const std::string& path, PendingOutput& output);
// Closes the written temporary file and renames it to its path; returns 0 or the error
// code, and then the temporary file is gone.
int finish_output(PendingOutput& output);
// Closes and removes the temporary file; nothing of the output is left.
void abandon_output(PendingOutput& output);

// True when path names an existing file, through any links, that is the given file.
bool is_same_file(const std::string& path, dev_t device, ino_t inode);
