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

// A key a person types in the window once the keyboard has been polled at_poll times.
// Unlike a script's keys, a wait for a fresh key drops it if it came before the wait.
struct TypedKey {
    int at_poll;
    Key key;
};

// News of the followed file that comes once the keyboard has been polled at_poll times;
// during_read news comes only while a state is read: after a take of news that said a
// writer had finished, before the next take.
struct ScriptedNews {
    int at_poll = 0;
    bool during_read = false;
    FileNews news;
};

struct TestHost {
    // A script's keys for poll_key in order, all sent ahead as a script on standard input
    // sends them, so a wait keeps them; an empty Key stands for one poll that finds nothing.
    std::deque<Key> keys;
    // Keys a person types in the window; one that has come goes before the script's next.
    std::deque<TypedKey> typed;
    // Empty polls allowed after the script runs dry before HostIdle is thrown.
    int idle_polls = 100;
    std::int64_t time_of_day_ms = 0;
    // How far the clock moves at each poll of the keyboard, as if time passed between passes.
    std::int64_t ms_per_poll = 0;
    // How far it moves while a state is read, from a take of a writer's finish to the next take.
    std::int64_t ms_per_read = 0;
    std::string console; // what was printed in text mode
    int console_columns = 80;
    bool window_open = false;
    std::string window_title;
    std::string followed; // the file host_follow_file was given
    // News still to come; what has come adds up until one take hands all of it out, as
    // the real watch's does.
    std::deque<ScriptedNews> news_to_come;
    FileNews pending_news;
    int file_news_calls = 0;
    bool reading = false; // the last take said a writer had finished
    int polls = 0;
    std::deque<ScriptedPointer> pointer;
    std::vector<std::string> window_titles; // every title set, in order
    std::string clipboard;                  // the text last put on the clipboard
};
extern TestHost test_host;

// A fresh test host: no keys, clock at midnight, empty console, text mode.
void reset_test_host();

// News that comes after the next poll of the keyboard, or, during_read, while the next
// state is read.
void add_news(FileNews news, bool during_read = false);

namespace keys {
inline const Key up{'\0', scan::up}, down{'\0', scan::down}, left{'\0', scan::left}, right{'\0', scan::right};
inline const Key page_up{'\0', scan::page_up}, page_down{'\0', scan::page_down};
inline const Key home{'\0', scan::home}, end{'\0', scan::end};
inline const Key space{" "}, esc(1, static_cast<char>(raw_key::escape.char_code)), nothing{};
} // namespace keys
