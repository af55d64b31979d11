#pragma once
// The console the viewer was started from: its settings, its text screen.
#include <string_view>

// Takes raw, unechoed key input when standard input is a terminal, keeping the settings
// of the start, and looks up TERM's sequences for the screen; a closed standard
// descriptor gets /dev/null in its place.
void terminal_start();
// The text of the run goes to the terminal's alternate screen where it has one, so that
// the user's own screen comes back at the end; elsewhere the end clears the screen.
void terminal_take_screen();

// These five are async-signal-safe, for the signal handlers as for the normal end.
// The settings of the start back, with any unread input discarded, and the user's own
// screen back (or the screen cleared); raw input never comes back after this.
void terminal_restore();
// The settings and the user's screen back for a while, as for a stop; terminal_take_raw
// undoes it.
void terminal_lend_to_shell();
// Raw input and the alternate screen again, after a stop gave the shell its terminal; not
// once the run is ending. From the background (bg) these three leave the terminal alone:
// it is the shell's then.
void terminal_take_raw();
// The shell has the terminal since a stop, the background or a start there: raw input
// is to be taken back once in the foreground, which bash's fg may give without a signal.
bool terminal_lent_to_shell();
// The viewer's process group has the terminal in the foreground, or standard input is no
// terminal with a foreground to ask about.
bool terminal_in_foreground();

void terminal_write(std::string_view text);
int terminal_columns();
