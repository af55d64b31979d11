#pragma once
// A built program run as a child process in the current folder, its output caught.
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// Runs the program with the arguments; as_nobody drops a root run to the unprivileged
// user first, so that file permissions apply to it.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments, bool as_nobody = false);
