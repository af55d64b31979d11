#pragma once
// The terminal's settings while the viewer reads its keys.
#include <termios.h>

// The shell's settings made raw: each key as it is typed, unechoed and unchanged, with
// Ctrl+S, Ctrl+Q and Enter arriving as the bytes the terminal sends (no flow control, no
// carriage return turned into a new line); Ctrl+C and Ctrl+Z still signal, and reads
// never wait.
termios raw_terminal_settings(const termios& shell);
