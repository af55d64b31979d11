#pragma once
// The one way out of the run.
#include <string_view>

// Closes any open file, puts the start console back, prints the message (if any) on
// standard error (print_error_line, platform/error_line.h) where the cleared console
// keeps it, and ends the run. The viewer's Esc reaches it through end_program
// (core/end_program.h), which adds only the status 0.
[[noreturn]] void leave_program(int status, std::string_view message = {});

// A failure is on the screen, waiting for its key press: from here every end, also the
// window closed instead of the key, is that failure's end, with status 1 and its reason.
void note_failure_on_screen(std::string_view reason);

// A caller broke an operation's limits: nothing is drawn and the run stops.
[[noreturn]] void illegal_function_call();
