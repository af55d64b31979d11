/*
 * Parses the command line and answers help, version or a usage error at once. Otherwise it starts
 * the viewer up and runs its endless loop.
 */
#include <cstdio>

#include "core/command_line.h"
#include "core/main_loop.h"
#include "core/start_up.h"
#include "platform/error_line.h"
#include "platform/version_text.h"

int main(int argc, char** argv)
{
    program_name = "parvane";
    const ViewerCommandLine command = parse_viewer_command_line(argc, argv);
    switch (command.request) {
    case ViewerRequest::help: std::fputs(viewer_usage, stdout); return 0;
    case ViewerRequest::version: std::fputs(version_text(program_name).c_str(), stdout); return 0;
    case ViewerRequest::usage_error:
        print_error_line(command.error);
        std::fputs(try_help_line(program_name).c_str(), stderr);
        // Status 2 marks a usage error, which comes after the error line and the line pointing to
        // --help.
        return 2;
    case ViewerRequest::run: break;
    }
    start_up(command.options, chosen_layout(command.map_choice));
    main_loop();
}
