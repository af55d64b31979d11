/*
 * Checks that without_padding removes terminfo delay marks "$<...>" holding a number, optionally
 * with a fraction, '*' or '/', and keeps every other byte, including marks with no number or no
 * closing '>'.
 */
#include <gtest/gtest.h>

#include "platform/terminfo_padding.h"

namespace {
TEST(TerminfoPadding, DelaysGoTheRestStays)
{
    struct Case {
        const char* capability;
        const char* bytes;
    };
    const Case cases[] = {
        {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},                  // vt100's clear
        {"\x1b[?1049h\x1b[22;0;0t", "\x1b[?1049h\x1b[22;0;0t"}, // xterm's smcup
        {"$<2>\x1b[H$<5*/>\x1b[2J", "\x1b[H\x1b[2J"},
        {"$<1.5>x", "x"},
        {"a$<b>c", "a$<b>c"}, // no delay: kept
        {"a$<>c", "a$<>c"},
        {"a$<5", "a$<5"}, // never closed
        {"$", "$"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(without_padding(c.capability), c.bytes) << c.capability;
}
} // namespace
