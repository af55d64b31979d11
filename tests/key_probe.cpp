// Opens the window and reads the terminal as the viewer does, and prints each key that
// arrives as hex, one line each, until Esc: what the real host's key routes deliver,
// where the viewer would show nothing for a key it ignores.
#include <cstdio>

#include "platform/keyboard.h"

int main()
{
    host_start();
    host_set_window_title("Parvane - key probe"); // found by the title as the viewer is
    host_enter_graphics();
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        const Key key = poll_key();
        if (key.empty()) continue; // the host rests between polls that find nothing
        for (const char c : key) std::printf("%02x", static_cast<unsigned char>(c));
        std::puts("");
        std::fflush(stdout);
        if (key == "\x1b") break;
    }
    host_leave_graphics();
    host_exit(0);
}
