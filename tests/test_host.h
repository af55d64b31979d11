#pragma once
// The test host: keys come from a script, the clock is set by the test, there is no
// window, and the end of the run is an exception the test can catch.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/keyboard.h"

struct ProgramEnded {
    int status;
};

// Thrown when the script has run dry and the program keeps polling for keys.
struct HostIdle {};

// A pointer event that the host hands out once the keyboard has been polled at_poll times.
struct ScriptedPointer {
    int at_poll;
    PointerEvent event;
};

struct TestHost {
    // Keys for poll_key in order; an empty Key stands for one poll that finds nothing.
    std::deque<Key> keys;
    // Empty polls allowed after the script runs dry before HostIdle is thrown.
    int idle_polls = 100;
    std::int64_t time_of_day_ms = 0;
    // How far the clock moves at each poll of the keyboard, as if time passed between passes.
    std::int64_t ms_per_poll = 0;
    std::string console;    // what was printed in text mode
    int console_columns = 80;
    bool window_open = false;
    std::string window_title;
    std::string followed; // the file host_follow_file was given
    // What host_file_news reports, one entry a call; nothing once it runs dry.
    std::deque<FileNews> file_news;
    int file_news_calls = 0;
    int polls = 0;
    std::deque<ScriptedPointer> pointer;
    std::vector<std::string> window_titles; // every title set, in order
};
extern TestHost test_host;

// A fresh test host: no keys, clock at midnight, empty console, text mode.
void reset_test_host();

namespace keys {
inline const Key up{'\0', scan::up}, down{'\0', scan::down}, left{'\0', scan::left}, right{'\0', scan::right};
inline const Key page_up{'\0', scan::page_up}, page_down{'\0', scan::page_down};
inline const Key home{'\0', scan::home}, end{'\0', scan::end};
inline const Key space{" "}, esc(1, static_cast<char>(raw_key::escape.char_code)), nothing{};
} // namespace keys
