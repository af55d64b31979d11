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
    bool operator==(const PointerEvent&) const = default;
};

inline constexpr int left_button = 1;

// Takes the oldest pending pointer event; false when none is pending. Never waits.
bool host_next_pointer_event(PointerEvent& event);

// The window's title; hosts without a window ignore it.
void host_set_window_title(std::string_view title);

// Milliseconds since local midnight.
std::int64_t host_time_of_day_ms();

// Ends the run with the console restored.
[[noreturn]] void host_exit(int status);
