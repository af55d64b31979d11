#pragma once
// The command line of parvane-export: what to write, from which save state, how large.
#include <string>

#include "import/map_options.h"

struct ExportOptions {
    std::string state = "som.zs4";
    std::string map;      // empty: no map; map.png when no other picture is asked for
    std::string tiles;    // empty: no tile sheet
    std::string palette;  // empty: no palette picture
    std::string overview; // empty: no overview
    int scale = 1;
    bool quiet = false;
    bool operator==(const ExportOptions&) const = default;
};

enum class Request { run, help, version, usage_error };

struct CommandLine {
    Request request = Request::run;
    ExportOptions options;
    MapOptions map_choice; // which map of the file to write
    std::string error;     // for a usage error: what was wrong, in one line
};

inline constexpr int min_scale = 1;
inline constexpr int max_scale = 8;

// Reads the arguments with getopt_long, from the start whatever was parsed before.
CommandLine parse_command_line(int argc, char* const argv[]);

// The text of --help, within 79 columns.
extern const char export_usage[];

// The default map, written when no picture is asked for.
inline constexpr const char* default_map = "map.png";
