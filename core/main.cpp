#include <cstdio>

#include "core/command_line.h"
#include "core/main_loop.h"
#include "core/start_up.h"
#include "platform/error_line.h"

int main(int argc, char** argv)
{
    program_name = "parvane";
    const ViewerCommandLine command = parse_viewer_command_line(argc, argv);
    switch (command.request) {
    case ViewerRequest::help: std::fputs(viewer_usage, stdout); return 0;
    case ViewerRequest::version: std::fputs(viewer_version, stdout); return 0;
    case ViewerRequest::usage_error:
        // Every line on standard error names the program, the hint too.
        std::fprintf(stderr, "parvane: %s\nparvane: Try 'parvane --help' for more information.\n",
                     command.error.c_str());
        return 2;
    case ViewerRequest::run: break;
    }
    start_up(command.options, chosen_layout(command.map_choice));
    main_loop();
}
