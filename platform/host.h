#pragma once
// What the display, keyboard and clock need from the machine they run on.
// Two hosts implement it and one is chosen at link time: the real one (SDL window
// and terminal) and the test host (scripted keys, settable clock, no window).
// The host shows ScreenPixels and ColourRegisters on its own; there is no flush.
#include <cstdint>
#include <string_view>

// One key press as the keyboard queue holds it.
struct RawKey {
    std::uint8_t char_code;
    std::uint8_t scan_code;
};

// Called once before anything is printed: the text console is made ready for key input.
void host_start();

// The graphics screen appears (set_graphics_mode) or goes away, leaving an empty
// text console (restore_text_mode).
void host_enter_graphics();
void host_leave_graphics();

// Text-mode output at the console's cursor, and the console's width in columns.
void host_console_write(std::string_view text);
int host_console_columns();

// Takes the oldest pending key press; false when none is pending. Never waits.
bool host_next_key(RawKey& key);
// Drops the key presses a person typed ahead, before a wait for a fresh one; a script's
// keys, all sent ahead, stay.
void host_discard_typed_ahead_keys();

// What the pointer did, in pixels of the 320 x 200 screen. x and y run on past the
// picture's edges, so a drag that leaves the picture goes on; on_picture says whether
// the point lies on it.
enum class PointerAction : std::uint8_t {
    move,
    press,
    release,
    wheel,
    leave, // the pointer left the window: nothing is under it
};
struct PointerEvent {
    PointerAction action = PointerAction::move;
    int x = 0, y = 0;
    bool on_picture = false;
    int button = 0;                     // press and release: left_button, 2 middle, 3 right
    int wheel_rows = 0, wheel_cols = 0; // wheel notches; positive towards the map's last row or column
    bool ctrl = false;                  // wheel: turned with Ctrl held, to zoom
    bool operator==(const PointerEvent&) const = default;
};

inline constexpr int left_button = 1;
inline constexpr int right_button = 3;

// Takes the oldest pending pointer event; false when none is pending. Never waits.
bool host_next_pointer_event(PointerEvent& event);

// Milliseconds since local midnight.
std::int64_t host_time_of_day_ms();

// The window's title; shown when the window opens and whenever it changes.
void host_set_window_title(std::string_view title);

// Puts the text on the desktop's clipboard, where a paste finds it while the program runs;
// a host without one drops it.
void host_set_clipboard_text(std::string_view text);

// What has happened to the followed file since the last call. A writer finished: it
// closed the file after writing or renamed a file into its place, or the name now leads
// to another file or none. Changed: a writer is at work on it. Stopped: the file can no
// longer be followed (no watch left, a folder the user may not read); the host has said
// why on standard error. Attributes: its permissions or times changed, which is no save
// but may make a file refused before readable.
struct FileNews {
    bool finished = false;
    bool changed = false;
    bool stopped = false;
    bool attributes = false;
    bool operator==(const FileNews&) const = default;
};
// Starts following the file by its name: the file itself, and every folder that leads to
// it and to a link's target; a host that cannot follow files ignores it.
void host_follow_file(std::string_view path);
// The news of the followed file, taken only when the picture of the last news has been
// shown, so that a burst of saves gives one reload per display refresh at most. Never waits.
FileNews host_file_news();

// The console as the run found it: its settings and the user's own screen. Said before
// the last lines on standard error, so that they stay in sight.
void host_console_end();

// Ends the run with the console restored.
[[noreturn]] void host_exit(int status);
