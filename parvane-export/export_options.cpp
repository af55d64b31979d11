/*
 * Reads the command line of parvane-export into a CommandLine. parse_command_line walks the
 * options with getopt_long and stores file names, the scale, the map choice and the part in the
 * ExportOptions. It then settles help or version before any check on the whole line. After that it
 * checks the map options, takes at most one save state, falls back to default_map when no output
 * is named, and refuses outputs that clash or are given twice by name. The run reuses
 * implicit_tile_sheets and output_given_twice when it repeats the duplicate check against the
 * files themselves.
 */
#include "parvane-export/export_options.h"
#include "platform/option_refusal.h"
#include "platform/printable_name.h"
#include "platform/shell_quote.h"

#include <filesystem>
#include <getopt.h>
#include <vector>

#include "output_rule/output_plan.h"
#include "parvane-export/palette_files.h"
#include "parvane-export/tiled_map.h"

const char export_usage[] =
    "Usage: parvane-export [OPTIONS] [STATE]\n"
    "Writes the tile map of a save state (default som.zs4) as PNG pictures, as a\n"
    "Tiled map, its palette for paint programs, and what a save changed.\n"
    "\n"
    "  -o, --output FILE    the whole map: 512 x 102 cells of 8 x 8, 4096 x 816\n"
    "                       (map.png when no other file is asked for); another\n"
    "                       map of COLS x ROWS cells gives COLS x 8 by ROWS x 8\n"
    "      --tiles FILE     the 256 tiles as a sheet of 16 x 16 tiles, 128 x 128\n"
    "      --palette FILE   the 256 colours, by FILE's extension: .png 16 x 16\n"
    "                       squares of 8 x 8, 128 x 128 (also with no extension);\n"
    "                       .gpl GIMP palette; .pal JASC-PAL; .act Adobe table\n"
    "      --overview FILE  one pixel per cell in its tile's dominant colour,\n"
    "                       512 x 102 (COLS x ROWS for another map)\n"
    "      --tmx FILE       the map as a Tiled map (TMX), one tile layer whose\n"
    "                       tileset is the --tiles sheet, else NAME.tiles.png\n"
    "                       written beside FILE\n"
    "      --tmj FILE       the same as Tiled's JSON map (TMJ)\n"
    "      --region COL,ROW,COLSxROWS\n"
    "                       only these cells, COL,ROW the top left, in -o,\n"
    "                       --overview, --tmx and --tmj; wholly on the map\n"
    "      --view COL,ROW   only the 40 x 24 cells that parvane --at COL,ROW\n"
    "                       shows: that cell at the centre, kept on the map\n"
    "      --transparent    colour 0 transparent in every PNG\n"
    "      --since OLD      with --changes: compare STATE with the state OLD\n"
    "      --changes FILE   the cells whose tile changed since OLD, as CSV lines\n"
    "                       column,row,old,new; prints how many cells, tile\n"
    "                       images and colours 1 to 255 changed\n"
    "      --plane          the map is the console's Mode 7 plane: 128 x 128 cells,\n"
    "                       the low bytes of the video memory's first 16384 words\n"
    "      --map-at OFFSET  the map is the bytes from OFFSET (decimal or 0x-hex,\n"
    "                       below 16777216), one a cell, row after row; with:\n"
    "      --map-size COLSxROWS\n"
    "                       the map's size in cells, each side 1 to 32767, at most\n"
    "                       65536 cells\n"
    "      --scale N        every picture N times larger, sharp pixels (1 to 8,\n"
    "                       default 1); a Tiled map's cells are 8 x N\n"
    "  -q, --quiet          print nothing on success\n"
    "  -h, --help           show this help and exit\n"
    "      --version        show the version and exit\n"
    "\n"
    "A FILE of - is standard output: one file at most, never a terminal, never a\n"
    "Tiled map or its sheet. Every picture is an 8-bit indexed-colour PNG whose\n"
    "palette holds the colours the viewer shows. A new or regular file is written\n"
    "beside its place and renamed into it, so a failed run leaves no half-written\n"
    "file; a FIFO or a character device is written straight through. Exit status:\n"
    "0 done (also when nothing changed), 1 a file could not be read or written,\n"
    "2 a usage error.\n"
    "\n"
    "Examples: parvane-export --plane -o plane.png game.zs4\n"
    "          parvane-export --map-at 0x3000 --map-size 64x64 -o map.png game.zs4\n"
    "          parvane-export --tmx world.tmx --transparent game.zs4\n"
    "          parvane-export --since old.zs4 --changes changes.csv game.zs4\n";

namespace {
// Codes start at 256 so that no long-only option can equal a character that getopt_long returns
// for a short option.
enum LongOnly {
    tiles_option = 256,
    palette_option,
    overview_option,
    scale_option,
    version_option,
    tmx_option,
    tmj_option,
    region_option,
    view_option,
    transparent_option,
    since_option,
    changes_option,
};

const option long_options[] = {
    {"output", required_argument, nullptr, 'o'},
    {"tiles", required_argument, nullptr, tiles_option},
    {"palette", required_argument, nullptr, palette_option},
    {"overview", required_argument, nullptr, overview_option},
    {"scale", required_argument, nullptr, scale_option},
    {"tmx", required_argument, nullptr, tmx_option},
    {"tmj", required_argument, nullptr, tmj_option},
    {"region", required_argument, nullptr, region_option},
    {"view", required_argument, nullptr, view_option},
    {"transparent", no_argument, nullptr, transparent_option},
    {"since", required_argument, nullptr, since_option},
    {"changes", required_argument, nullptr, changes_option},
    {"plane", no_argument, nullptr, plane_option},
    {"map-at", required_argument, nullptr, map_at_option},
    {"map-size", required_argument, nullptr, map_size_option},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
};

// Only a plain decimal number in the range counts; "2x", "+3" and "08" are refused alike.
bool parse_scale(const std::string& text, int& scale)
{
    // Only one character is read, so the check holds only while both bounds are single digits. For
    // example, "5" passes when it lies between the bounds and becomes 5, while "10" is refused by
    // its length alone.
    if (text.size() != 1 || text[0] < '0' + min_scale || text[0] > '0' + max_scale) return false;
    scale = text[0] - '0';
    return true;
}

CommandLine usage_error(std::string message)
{
    // Only request and error are set; every other field keeps its default, and the caller reads
    // nothing but the message.
    CommandLine command;
    command.request = Request::usage_error;
    command.error = std::move(message);
    return command;
}

bool is_flag(int c)
{
    // Tells option_refusal whether the option getopt could not take is one that takes no argument;
    // plane_option is among them.
    return c == 'q' || c == 'h' || c == version_option || c == plane_option || c == transparent_option;
}

std::string& output_named_by(ExportOptions& o, int option)
{
    // Only the file-name cases of the parse loop call this, so the default is reached only for
    // 'o'. The --since name is kept here too, although it names an input.
    switch (option) {
    case tiles_option: return o.tiles;
    case palette_option: return o.palette;
    case overview_option: return o.overview;
    case tmx_option: return o.tmx;
    case tmj_option: return o.tmj;
    case since_option: return o.since;
    case changes_option: return o.changes;
    default: return o.map;
    }
}

// Two names for one output, as far as the names tell: "same.png" and "./same.png". Names
// of one existing file by links are found when the files are looked at.
std::string output_key(const std::string& name)
{
    if (name == "-") return ""; // standard output, which no file's name matches, not even "./-"
    // The names are compared as text, with no look at the disk: "./a/../same.png" and "same.png"
    // both become "same.png", but two names joined by a link stay different.
    return std::filesystem::path(name).lexically_normal().string();
}

std::string repeated_output(const ExportOptions& o)
{
    std::vector<std::string> names;
    // The --since file is left out: it is read, not written.
    for (const std::string* name : {&o.map, &o.tiles, &o.palette, &o.overview, &o.tmx, &o.tmj, &o.changes})
        if (!name->empty()) names.push_back(*name);
    // Implicit tile sheets are included, so a sheet name that clashes with an explicit output is
    // refused here.
    for (const std::string& sheet : implicit_tile_sheets(o)) names.push_back(sheet);
    // Every pair is compared and the first clash in the order listed is reported. Because "-"
    // gives "" each time, standard output named twice is caught as a repeat.
    for (std::size_t later = 1; later < names.size(); ++later)
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (output_key(names[earlier]) == output_key(names[later]))
                return output_given_twice(names[earlier], names[later]);
    return "";
}
// What the outputs ask of each other, beyond their names.
std::string outputs_error(const ExportOptions& o)
{
    // A Tiled map refers to its sheet by a file name, so neither map nor sheet can go to standard
    // output.
    for (const std::string* map : {&o.tmx, &o.tmj})
        if (*map == standard_output_name)
            return "a Tiled map is not written to standard output; its tile sheet needs a folder";
    if ((!o.tmx.empty() || !o.tmj.empty()) && o.tiles == standard_output_name)
        return "a Tiled map's tile sheet is not written to standard output; it needs a name";
    // The format comes from the extension through palette_format_of; the extension is shown
    // through printable_name, so odd bytes in it cannot garble the message.
    if (!o.palette.empty() && palette_format_of(o.palette) == PaletteFormat::unknown)
        return "unknown palette format '" + printable_name(std::filesystem::path(o.palette).extension().string()) +
               "' (.png, .gpl, .pal or .act)";
    // The two options only make sense together, and each direction gets its own message.
    if (!o.since.empty() && o.changes.empty()) return "option '--since' needs '--changes'";
    if (o.since.empty() && !o.changes.empty()) return "option '--changes' needs '--since'";
    return "";
}
} // namespace

std::string output_given_twice(const std::string& earlier, const std::string& later)
{
    return "the same output given twice: " + shell_quoted(earlier) + " and " + shell_quoted(later);
}

std::vector<std::string> implicit_tile_sheets(const ExportOptions& options)
{
    std::vector<std::string> sheets;
    // An explicit --tiles file serves every Tiled map, so no sheet is implied.
    if (!options.tiles.empty()) return sheets;
    for (const std::string* map : {&options.tmx, &options.tmj})
        if (!map->empty() && *map != standard_output_name) {
            const std::string sheet = default_sheet_name(*map);
            // When --tmx and --tmj lead to one sheet name, it is listed once so that it is not
            // later taken for an output given twice. Comparing only with the front suffices, since
            // at most one sheet is already listed.
            if (sheets.empty() || output_key(sheets.front()) != output_key(sheet)) sheets.push_back(sheet);
        }
    return sheets;
}

std::string tile_sheet_of(const ExportOptions& options, const std::string& map_path)
{
    // This gives the same name that implicit_tile_sheets lists, so the sheet a map refers to is
    // the one that gets written.
    return options.tiles.empty() ? default_sheet_name(map_path) : options.tiles;
}

CommandLine parse_command_line(int argc, char* const argv[])
{
    CommandLine command;
    ExportOptions& o = command.options;
    bool help = false, version = false;
    int parts = 0; // --region and --view, which name one part
    optind = 0;    // 0, not 1: glibc then starts afresh, also after an earlier parse
    opterr = 0;    // the messages are ours
    // The leading ':' makes getopt_long return ':' for a missing argument and '?' for an unknown
    // option. Both fall to the default case, where option_refusal words them.
    for (int c; (c = getopt_long(argc, argv, ":o:qh", long_options, nullptr)) != -1;) {
        switch (c) {
        case 'o':
        case tiles_option:
        case palette_option:
        case overview_option:
        case tmx_option:
        case tmj_option:
        case since_option:
        case changes_option:
            // An empty name would read as "no output asked for" in later checks, so it is refused
            // at once.
            if (*optarg == '\0') return usage_error("empty file name");
            output_named_by(o, c) = optarg;
            break;
        case scale_option:
            if (!parse_scale(optarg, o.scale))
                return usage_error("invalid scale '" + printable_name(optarg) + "' (a whole number from 1 to 8)");
            break;
        case plane_option:
        case map_at_option:
        case map_size_option:
            if (auto error = read_map_option(c, optarg, command.map_choice); !error.empty()) return usage_error(error);
            break;
        case region_option:
            if (auto error = read_region(optarg, o.part); !error.empty()) return usage_error(error);
            // The count covers both options, so a second part is refused whichever of the two
            // options came first.
            if (++parts > 1) return usage_error("a region given twice (by '--region' or '--view')");
            break;
        case view_option:
            if (auto error = read_view(optarg, o.part); !error.empty()) return usage_error(error);
            if (++parts > 1) return usage_error("a region given twice (by '--region' or '--view')");
            break;
        case transparent_option: o.transparent = true; break;
        case 'q': o.quiet = true; break;
        case 'h': help = true; break;
        case version_option: version = true; break;
        default: return usage_error(option_refusal(c, optopt, argv[optind - 1], is_flag(optopt)));
        }
    }
    // Help wins over version, and both win over any error found after the loop; an error inside
    // the loop has already returned.
    if (help) {
        command.request = Request::help;
        return command;
    }
    if (version) {
        command.request = Request::version;
        return command;
    }
    // The map options are checked as a whole only here, because their combination is known only
    // after every option has been read.
    if (std::string error = map_options_error(command.map_choice); !error.empty()) return usage_error(std::move(error));
    // glibc's getopt_long moves operands behind the options, so from optind onward only operands
    // remain; the second of them is named in the refusal.
    if (argc - optind > 1) return usage_error("more than one save state given: " + shell_quoted(argv[optind + 1]));
    if (optind < argc) o.state = argv[optind];
    // With no operand, o.state keeps the value it started with, and an operand of "" is refused
    // here.
    if (o.state.empty()) return usage_error("empty file name");
    // --since does not count as an output, so "--since OLD" alone still gets the default map and
    // is then refused by outputs_error.
    if (o.map.empty() && o.tiles.empty() && o.palette.empty() && o.overview.empty() && o.tmx.empty() && o.tmj.empty() &&
        o.changes.empty())
        o.map = default_map;
    if (std::string error = outputs_error(o); !error.empty()) return usage_error(std::move(error));
    // Name clashes are checked last, after every output has passed the checks of its own kind.
    if (const std::string repeated = repeated_output(o); !repeated.empty()) return usage_error(repeated);
    return command;
}
