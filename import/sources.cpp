/*
 * Points both sources at the one file, at the offsets of the layout. It also checks once that the
 * file opens, ending the run with a report when it does not. record_failure only ever sets
 * open_error_code and nothing here clears it, so an earlier recorded failure also stops
 * check_source.
 */
#include "import/sources.h"

#include <cstring>

#include "core/wait_key.h"
#include "import/save_state_layout.h"
#include "platform/drawable_text.h"
#include "platform/file_io.h"
#include "platform/program_end.h"
#include "platform/shell_quote.h"
#include "platform/text_output.h"

SourceRef map_source;
SourceRef vram_source;
std::int16_t open_error_code = 0;

namespace {
void record_failure(int error)
{
    // Zero is skipped so that a later success cannot hide an earlier failure.
    if (error != 0) open_error_code = static_cast<std::int16_t>(error);
}
} // namespace

void init_sources(const std::string& name)
{
    map_source.name = name;
    map_source.offset = save_state_layout.map.offset;
    vram_source.name = map_source.name;
    vram_source.offset = save_state_layout.video_memory.offset;
}

FileHandle file_open_or_fail(const std::string& name)
{
    FileHandle file = -1;
    const int error = file_open(name, file);
    if (error == 0) return file;
    leave_program(1, "Cannot read " + shell_quoted(name) + ": " + std::strerror(error));
}

void check_source(const std::string& name)
{
    FileHandle file = -1;
    const int open_error = file_open(name, file);
    record_failure(open_error);
    // Only a file that opened is closed, and a failed close counts as a failure too.
    if (open_error == 0) record_failure(file_close(file));
    if (open_error_code != 0) {
        // The screen gets a drawable form of the name; standard error gets the shell-quoted form.
        print_text("Could not open " + drawable_text(name), true);
        // A failure, for a script as for the person: the reason stays on standard error.
        const std::string reason = "Could not open " + shell_quoted(name) + ": " + std::strerror(open_error_code);
        note_failure_on_screen(reason);
        // The key wait leaves the message on screen until the person has read it.
        wait_key();
        leave_program(1, reason);
    }
}
