#pragma once
// A built program run as a child process in the current folder, its output caught.
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramRun {
    int status = -1; // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// How the child starts, beyond its arguments.
struct RunSettings {
    bool as_nobody = false;           // a root run drops to the unprivileged user first
    std::vector<gid_t> groups;        // with as_nobody: its supplementary groups, root's not kept
    std::string input;                // fed through a pipe as standard input (else none)
    std::string output_path;          // standard output opened here instead of being caught
    std::vector<int> ignored_signals; // ignored as the child starts, as nohup does
    long file_size_limit_bytes = -1;  // RLIMIT_FSIZE, as ulimit -f sets it; -1 none
};

// Runs the program with the arguments; as_nobody drops a root run to the unprivileged
// user first, so that file permissions apply to it.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments, bool as_nobody = false);
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const RunSettings& settings);

// A child started and not yet waited for.
struct StartedProgram {
    pid_t pid = -1;
    pid_t feeder = -1; // the process writing its standard input, if any
    std::string out_name, err_name;
};
StartedProgram start_program(const std::string& program, const std::vector<std::string>& arguments,
                             const RunSettings& settings = {});
// True once the child has ended; then only finish_program gives its status.
bool program_has_ended(const StartedProgram& started);
ProgramRun finish_program(StartedProgram& started);
