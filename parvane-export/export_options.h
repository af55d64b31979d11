#pragma once
// The command line of parvane-export: what to write, from which save state, how large.
#include <string>
#include <vector>

#include "import/map_options.h"
#include "parvane-export/map_part.h"

struct ExportOptions {
    std::string state = "som.zs4";
    std::string map;      // empty: no map; map.png when no other picture is asked for
    std::string tiles;    // empty: no tile sheet
    std::string palette;  // empty: no palette; its extension chooses the format
    std::string overview; // empty: no overview
    int scale = 1;
    bool quiet = false;
    std::string tmx{};        // empty: no Tiled map as XML
    std::string tmj{};        // empty: no Tiled map as JSON
    MapPart part{};           // of the map, the overview and the Tiled maps
    bool transparent = false; // colour 0 transparent in every PNG
    std::string since{};      // the older state that --changes compares with
    std::string changes{};    // empty: no list of changed cells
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

// The usage error for one output named twice, by the names it was given.
std::string output_given_twice(const std::string& earlier, const std::string& later);

// The tile sheets the Tiled maps name when --tiles names none, each once.
std::vector<std::string> implicit_tile_sheets(const ExportOptions& options);
// The tile sheet a Tiled map at map_path names.
std::string tile_sheet_of(const ExportOptions& options, const std::string& map_path);

// The default map, written when no picture is asked for.
inline constexpr const char* default_map = "map.png";
