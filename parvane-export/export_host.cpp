// The host of parvane-export: no window, no keyboard, no console. The in-memory display
// still works, so the viewer's loaders run unchanged and their status lines go nowhere.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "import/sources.h"
#include "platform/display.h"
#include "platform/host.h"

void host_start() {}
void host_enter_graphics() {}
void host_leave_graphics() {}
void host_console_end() {}
void host_console_write(std::string_view) {}
int host_console_columns() { return 80; }
std::int64_t host_time_of_day_ms() { return 0; }
void host_set_window_title(std::string_view) {}
void host_set_clipboard_text(std::string_view) {}
void host_follow_file(std::string_view) {}
FileNews host_file_news() { return {}; }

// Only two failures wait for a key: the state that could not be opened again, and the
// blocks that could not be had. With no keyboard to wait on, the run ends with the reason.
bool host_next_key(RawKey&)
{
    if (open_error_code != 0)
        leave_program(1, "parvane-export: " + map_source.name + ": " + std::strerror(open_error_code));
    leave_program(1, std::string("parvane-export: ") + std::strerror(ENOMEM));
}

void host_discard_typed_ahead_keys() {}

void host_exit(int status) { std::exit(status); }

bool host_next_pointer_event(PointerEvent&) { return false; }
