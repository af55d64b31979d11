// parvane-demo-world: the demo save state in a file, for people without a save of their own.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "parvane-demo-world/demo_command_line.h"
#include "parvane-demo-world/demo_world.h"
#include "parvane-demo-world/whole_file.h"
#include "platform/shell_quote.h"
#include "platform/version_text.h"

namespace {
constexpr const char* program = "parvane-demo-world";
}

int main(int argc, char** argv)
{
    const DemoCommandLine command = parse_demo_command_line(argc, argv);
    switch (command.request) {
    case DemoRequest::help: std::fputs(demo_world_usage, stdout); break;
    case DemoRequest::version: std::fputs(version_text(program).c_str(), stdout); break;
    case DemoRequest::usage_error:
        std::fprintf(stderr, "%s: %s\n%s", program, command.error.c_str(), try_help_line(program).c_str());
        return 2;
    case DemoRequest::run:
        if (const std::string reason = write_whole_file(command.path, make_demo_save_state(), command.force);
            !reason.empty()) {
            std::fprintf(stderr, "%s: %s: %s\n", program, shell_quoted(command.path).c_str(), reason.c_str());
            return 1;
        }
        return 0;
    }
    // What was printed counts only once it has reached standard output.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
        return 1;
    }
    return 0;
}
