#pragma once
// What each output of the export holds, written into its open file from the state the
// viewer has loaded: the pictures, the palette files, the Tiled maps and the changes.
#include <cstdio>
#include <string>

#include "import/state_changes.h"
#include "parvane-export/export_options.h"
#include "parvane-export/map_part.h"
#include "parvane-export/png_writer.h"

enum class Content { map, tiles, palette, overview, tmx, tmj, changes };

struct Output {
    std::string path;
    Content content;
};

// Everything an output is made from, once the states are loaded.
struct Sources {
    const ExportOptions& options;
    CellRect part; // the part of the map, placed on it
    PngPalette palette;
    StateChanges changes;
};

struct Written {
    std::string failure; // empty when written
    std::string line;    // what the run says of it
};

// Writes the output's whole content and flushes it, so that a failure shows for it.
Written write_output(std::FILE* file, const Output& output, const Sources& sources);
