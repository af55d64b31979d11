/*
 * Turns the program's arguments into a DemoCommandLine. getopt_long runs over the flags -f, -h and
 * --version, and then exactly one remaining operand is taken as the path. A refused option, a
 * wrong operand count or an empty operand becomes a usage_error result with a one-line message.
 * Help wins over version, and both win over the operand checks, so --help with no file still asks
 * for help. Nothing is printed here.
 */
#include "parvane-demo-world/demo_command_line.h"
#include "platform/option_refusal.h"
#include "platform/shell_quote.h"

#include <getopt.h>

const char demo_world_usage[] =
    "Usage: parvane-demo-world [OPTIONS] FILE\n"
    "Writes a save state holding a made-up world (its tiles, colours and map) to\n"
    "FILE, for trying the viewer without a save of one's own: parvane FILE.\n"
    "\n"
    "  -f, --force    replace FILE if it exists\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "The same world, byte for byte, every time. The state is written beside FILE and\n"
    "renamed into place, so a failed run leaves FILE as it was. A FILE of - is\n"
    "standard output, never a terminal. Exit status: 0 done, 1 FILE could not be\n"
    "written or exists already, 2 a usage error.\n";

namespace {
// 256 lies above every char value, so getopt_long can return it without clashing with a short
// option letter.
enum LongOnly { version_option = 256 };

const option long_options[] = {
    {"force", no_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
};

// Starts from a fresh result, so a usage error carries only its message and never the force flag
// or path parsed before it.
DemoCommandLine usage_error(std::string message)
{
    DemoCommandLine command;
    command.request = DemoRequest::usage_error;
    command.error = std::move(message);
    return command;
}
} // namespace

DemoCommandLine parse_demo_command_line(int argc, char* const argv[])
{
    DemoCommandLine command;
    bool help = false, version = false;
    optind = 0; // 0, not 1: glibc then starts afresh, also after an earlier parse
    opterr = 0; // the messages are ours
    for (int c; (c = getopt_long(argc, argv, "fh", long_options, nullptr)) != -1;) {
        switch (c) {
        case 'f': command.force = true; break;
        case 'h': help = true; break;
        case version_option: version = true; break;
        // argv[optind - 1] is the argument getopt_long was reading when it refused, passed so the
        // message can quote it.
        default:
            // Every option is a flag, so a long one getopt_long refuses either is unknown or was given a value.
            return usage_error(option_refusal(c, optopt, argv[optind - 1],
                                              optopt == 'f' || optopt == 'h' || optopt == version_option));
        }
    }
    // Checked only after the loop has finished, so a refused option anywhere on the line still
    // gives a usage error, even when -h came before it.
    if (help) return DemoCommandLine{DemoRequest::help};
    if (version) return DemoCommandLine{DemoRequest::version};
    if (optind == argc) return usage_error("no file given");
    // With several operands only the second is quoted; for operands a b c the message names b.
    if (argc - optind > 1) return usage_error("more than one file given: " + shell_quoted(argv[optind + 1]));
    command.path = argv[optind];
    // An empty operand passes the count checks, so it is refused here.
    if (command.path.empty()) return usage_error("empty file name");
    return command;
}
