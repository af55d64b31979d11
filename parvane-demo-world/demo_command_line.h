#pragma once
// The command line of parvane-demo-world: the one file to write, and whether an
// existing file may be replaced.
#include <string>

enum class DemoRequest { run, help, version, usage_error };

struct DemoCommandLine {
    DemoRequest request = DemoRequest::run;
    std::string path = {};
    bool force = false;
    std::string error = {}; // for a usage error: what was wrong, in one line
    bool operator==(const DemoCommandLine&) const = default;
};

// Reads the arguments with getopt_long, from the start whatever was parsed before.
DemoCommandLine parse_demo_command_line(int argc, char* const argv[]);

// The text of --help.
extern const char demo_world_usage[];
