/*
 * Keeps two messages for the end of the run: a failure noted while it is on screen, which
 * overrides leave_program's own status and message, and a line printed before the message.
 */
#include "platform/program_end.h"

#include <string>

#include "platform/error_line.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/screen_mode.h"

namespace {
std::string failure_on_screen;
std::string line_at_the_end;
} // namespace

void note_failure_on_screen(std::string_view reason) { failure_on_screen = reason; }

void leave_line_at_the_end(std::string_view line) { line_at_the_end = line; }

void leave_program(int status, std::string_view message)
{
    if (!failure_on_screen.empty()) {
        status = 1;
        message = failure_on_screen;
    }
    // The console is restored before the lines are printed, so host_console_end cannot clear them.
    close_open_file();
    restore_text_mode();
    host_console_end();
    if (!line_at_the_end.empty()) print_error_line(line_at_the_end);
    if (!message.empty()) print_error_line(message);
    host_exit(status);
}

void illegal_function_call() { leave_program(1, "Illegal function call"); }
