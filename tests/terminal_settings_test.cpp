/*
 * Checks raw_terminal_settings against a typical shell's termios. Line editing, echo, flow control
 * and CR-to-NL translation must be cleared, while signals, output processing and other input flags
 * are kept. VMIN and VTIME must be zero so reads return at once.
 */
#include <gtest/gtest.h>

#include "platform/real_host/terminal_settings.h"

namespace {
TEST(TerminalSettings, RawInputKeepsTheSignalsAndPassesEveryOtherKeyOn)
{
    // A shell's usual settings, as a fresh terminal has them.
    termios shell{};
    shell.c_iflag = ICRNL | IXON | IXOFF | IUTF8 | BRKINT;
    shell.c_oflag = OPOST | ONLCR;
    shell.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    shell.c_cc[VMIN] = 1;
    shell.c_cc[VTIME] = 5;
    shell.c_cc[VINTR] = 3;
    const termios raw = raw_terminal_settings(shell);
    struct Case {
        const char* what;
        // A pointer to a termios member lets one table check flags in c_lflag, c_iflag and c_oflag
        // alike.
        tcflag_t termios::*flags;
        tcflag_t flag;
        bool kept;
    };
    const Case cases[] = {
        {"keys as typed, not lines", &termios::c_lflag, ICANON, false},
        {"nothing echoed", &termios::c_lflag, ECHO, false},
        {"Ctrl+C and Ctrl+Z still signal", &termios::c_lflag, ISIG, true},
        {"Ctrl+S and Ctrl+Q arrive: no flow control", &termios::c_iflag, IXON, false},
        {"no flow control sent either", &termios::c_iflag, IXOFF, false},
        {"Enter arrives as the carriage return it sends", &termios::c_iflag, ICRNL, false},
        {"the shell's text output untouched", &termios::c_oflag, ONLCR, true},
        {"the shell's other input settings untouched", &termios::c_iflag, IUTF8, true},
    };
    for (const Case& c : cases) EXPECT_EQ((raw.*c.flags & c.flag) != 0, c.kept) << c.what;
    // With VMIN and VTIME both 0, a POSIX read returns at once with whatever bytes are there,
    // possibly none.
    EXPECT_EQ(raw.c_cc[VMIN], 0) << "reads never wait";
    EXPECT_EQ(raw.c_cc[VTIME], 0) << "reads never wait";
    EXPECT_EQ(raw.c_cc[VINTR], 3) << "Ctrl+C stays the interrupt";
}
} // namespace
