#pragma once
// The viewer's command line: which save state to show, which map in it, and whether to
// follow it.
#include <cstdint>
#include <string>

#include "import/map_options.h"

struct ViewerOptions {
    std::string state = "som.zs4";
    bool follow = true;
    std::int16_t cell_size = 8; // --zoom
    bool at_given = false;      // --at: the cell to start at the view's centre
    std::int16_t at_col = 0, at_row = 0;
    bool operator==(const ViewerOptions&) const = default;
};

enum class ViewerRequest { run, help, version, usage_error };

struct ViewerCommandLine {
    ViewerRequest request = ViewerRequest::run;
    ViewerOptions options;
    MapOptions map_choice; // which map of the file to show
    std::string error;     // for a usage error: what was wrong, in one line
};

// Reads the arguments with getopt_long, from the start whatever was parsed before.
ViewerCommandLine parse_viewer_command_line(int argc, char* const argv[]);

// The text of --help.
extern const char viewer_usage[];
