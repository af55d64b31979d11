#pragma once
// Which map the command line asks for: the default, the console's plane (--plane), or a
// map elsewhere in the file (--map-at OFFSET --map-size COLSxROWS). One reading of these
// options for every program that takes them.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/save_state_layout.h"

struct MapOptions {
    bool plane = false;
    bool has_offset = false;
    std::int32_t offset = 0;
    bool has_size = false;
    std::int16_t cols = 0, rows = 0;
    bool operator==(const MapOptions&) const = default;
};

inline constexpr std::int32_t map_offset_limit = 16 * 1024 * 1024; // offsets lie below it
inline constexpr std::int32_t map_side_limit = 32767;
inline constexpr std::int32_t map_cells_limit = 65536; // the map block's size

// The codes getopt_long gives the three options, the same in every program that takes
// them, clear of the characters of short options.
enum MapOptionCode { plane_option = 512, map_at_option, map_size_option };

// One of the three options with its value (none for --plane). Empty when taken; else
// the usage error.
std::string read_map_option(int code, const char* value, MapOptions& options);

// The value of --map-at: decimal or 0x-hex, below 16 MiB. Empty when taken; else the
// usage error.
std::string read_map_offset(std::string_view text, MapOptions& options);
// The value of --map-size: COLSxROWS, each 1 to 32767, at most 65536 cells.
std::string read_map_size(std::string_view text, MapOptions& options);
// The usage error of the options as a whole, or empty: --plane with --map-at, or one of
// --map-at and --map-size without the other.
std::string map_options_error(const MapOptions& options);

// The layout the options choose.
SaveStateLayout chosen_layout(const MapOptions& options);
