#include "platform/program_end.h"

#include <cstdio>

#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/screen_mode.h"

std::string_view program_name;

void leave_program(int status, std::string_view message)
{
    close_open_file();
    restore_text_mode();
    if (!message.empty()) {
        if (!program_name.empty())
            std::fprintf(stderr, "%.*s: ", static_cast<int>(program_name.size()), program_name.data());
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    host_exit(status);
}

void illegal_function_call() { leave_program(1, "Illegal function call"); }
