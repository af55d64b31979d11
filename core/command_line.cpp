/*
 * Parses the viewer's command line into a ViewerCommandLine holding a request, the options and the
 * map choice. getopt_long reads only long options and -h; each value is checked as it is read, and
 * the first bad one returns a usage error at once. After the loop, help wins over version, and
 * both win over the checks that follow (the map options, --at, the file arguments), though not
 * over an error already returned inside the loop.
 */
#include "core/command_line.h"
#include "platform/option_refusal.h"
#include "platform/shell_quote.h"

#include <getopt.h>
#include <string_view>

#include "core/cell_text.h"

const char viewer_usage[] =
    "Usage: parvane [OPTIONS] [STATE]\n"
    "Shows the tile map of a save state (default som.zs4) and follows the file:\n"
    "each time it is saved again, the map is shown anew at the same place.\n"
    "\n"
    "      --no-follow  read the save state once, at the start\n"
    "      --at COL,ROW start with that map cell at the view's centre\n"
    "      --zoom N     start with cells of N screen pixels: 8, 4 or 2\n"
    "      --plane      show the console's Mode 7 plane: 128 x 128 cells, the low\n"
    "                   bytes of the video memory's first 16384 words\n"
    "      --map-at OFFSET --map-size COLSxROWS\n"
    "                   show the COLS x ROWS bytes from OFFSET (decimal or 0x-hex,\n"
    "                   below 16777216) as the map, one byte a cell, row after row;\n"
    "                   each side 1 to 32767, at most 65536 cells\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "\n"
    "Keys: arrows scroll, PgUp/PgDn and Home/End page, Space shows the overview,\n"
    "- and + zoom, : goes to a cell, Ctrl+C copies the place, Esc quits.\n"
    "Examples: parvane --plane game.zs4\n"
    "          parvane --at 246,44 --zoom 4 som.zs4\n"
    "          parvane --map-at 0x3000 --map-size 64x64 game.zs4\n"
    "Exit status: 0 done, 1 the save state could not be opened or the window failed,\n"
    "2 a usage error.\n";

namespace {
// Values from 256 up cannot clash with any character getopt_long returns for a short option.
enum LongOnly { no_follow_option = 256, version_option, at_option, zoom_option };

const option long_options[] = {
    {"no-follow", no_argument, nullptr, no_follow_option},
    {"at", required_argument, nullptr, at_option},
    {"zoom", required_argument, nullptr, zoom_option},
    {"plane", no_argument, nullptr, plane_option},
    {"map-at", required_argument, nullptr, map_at_option},
    {"map-size", required_argument, nullptr, map_size_option},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
};

// Only the request and the message are set; every other field keeps its default.
ViewerCommandLine usage_error(std::string message)
{
    ViewerCommandLine command;
    command.request = ViewerRequest::usage_error;
    command.error = std::move(message);
    return command;
}

std::string at_error(const std::string& text, const CellText& read, const SaveStateLayout& layout)
{
    const std::string quoted = shell_quoted(text);
    switch (read.fault) {
    case CellTextFault::malformed: return "--at takes COL,ROW, not " + quoted;
    case CellTextFault::too_large: return "--at " + quoted + ": a number over 32767";
    default:
        // Reached for off_map; the caller never passes a text without a fault.
        return "--at " + quoted + ": no such cell; the map has " + std::to_string(layout.map_cols) + " columns and " +
               std::to_string(layout.map_rows) + " rows";
    }
}
} // namespace

ViewerCommandLine parse_viewer_command_line(int argc, char* const argv[])
{
    ViewerCommandLine command;
    bool help = false, version = false;
    std::string at_text;
    optind = 0; // 0, not 1: glibc then starts afresh, also after an earlier parse
    opterr = 0; // the messages are ours
    // The leading ':' makes getopt_long return ':' for a missing argument instead of '?', so
    // option_refusal can tell the two cases apart.
    for (int c; (c = getopt_long(argc, argv, ":h", long_options, nullptr)) != -1;) {
        switch (c) {
        case no_follow_option: command.options.follow = false; break;
        case at_option:
            command.options.at_given = true;
            // Kept as text and checked after the loop, once every map option is known, since --at
            // may come before them.
            at_text = optarg;
            break;
        case zoom_option:
            // Only the exact texts are taken, so "08" or "8.0" is refused; size[0] - '0' turns the
            // single digit into the cell size.
            if (const std::string_view size = optarg; size == "8" || size == "4" || size == "2")
                command.options.cell_size = static_cast<std::int16_t>(size[0] - '0');
            else
                return usage_error("--zoom takes 8, 4 or 2, not " + shell_quoted(size));
            break;
        case plane_option:
        case map_at_option:
        case map_size_option:
            // Each map option fills part of map_choice; the whole choice is checked only after the
            // loop, by map_options_error.
            if (auto error = read_map_option(c, optarg, command.map_choice); !error.empty()) return usage_error(error);
            break;
        case 'h': help = true; break;
        case version_option: version = true; break;
        default: {
            // Tells option_refusal that the refused option takes no argument; these are the four
            // options declared with no_argument. argv[optind - 1] is the word getopt_long took
            // last.
            const bool flag =
                optopt == 'h' || optopt == no_follow_option || optopt == version_option || optopt == plane_option;
            return usage_error(option_refusal(c, optopt, argv[optind - 1], flag));
        }
        }
    }
    // "--help --version" gives help, and "--help --zoom 3" is still a usage error, because the
    // loop has already returned.
    if (help) {
        command.request = ViewerRequest::help;
        return command;
    }
    if (version) {
        command.request = ViewerRequest::version;
        return command;
    }
    if (std::string error = map_options_error(command.map_choice); !error.empty()) return usage_error(std::move(error));
    if (command.options.at_given) {
        // Refused as the go-to prompt refuses it, on the map the options chose.
        const SaveStateLayout layout = chosen_layout(command.map_choice);
        const CellText read = read_cell_text(at_text, layout.map_cols, layout.map_rows);
        if (read.fault != CellTextFault::none) return usage_error(at_error(at_text, read, layout));
        command.options.at_col = read.col;
        command.options.at_row = read.row;
    }
    // With two or more file arguments, the second one is the one named in the message.
    if (argc - optind > 1) return usage_error("more than one save state given: " + shell_quoted(argv[optind + 1]));
    if (optind < argc) command.options.state = argv[optind];
    // Catches an explicit empty argument such as "", which would otherwise replace the default
    // name.
    if (command.options.state.empty()) return usage_error("empty file name");
    return command;
}
