/*
 * Builds the raw settings from a copy of the shell's, so each flag not cleared here stays as the
 * shell set it.
 */
#include "platform/real_host/terminal_settings.h"

termios raw_terminal_settings(const termios& shell)
{
    termios raw = shell;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}
