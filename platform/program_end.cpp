#include "platform/program_end.h"

#include <string>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/screen_mode.h"
#include "platform/write_all.h"

namespace {
std::string failure_on_screen;
} // namespace

void note_failure_on_screen(std::string_view reason) { failure_on_screen = reason; }

std::string_view program_name;

void leave_program(int status, std::string_view message)
{
    if (!failure_on_screen.empty()) {
        status = 1;
        message = failure_on_screen;
    }
    close_open_file();
    restore_text_mode();
    if (!message.empty()) {
        std::string line;
        if (!program_name.empty()) line = std::string(program_name) + ": ";
        line += std::string(message) + "\n";
        write_all(STDERR_FILENO, line.data(), line.size());
    }
    host_exit(status);
}

void illegal_function_call() { leave_program(1, "Illegal function call"); }
