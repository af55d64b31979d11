#include "tests/test_host.h"

#include "platform/display.h"
#include "platform/host.h"

TestHost test_host;

void reset_test_host()
{
    restore_text_mode();
    test_host = TestHost{};
}

void host_start() {}

void host_enter_graphics() { test_host.window_open = true; }

void host_leave_graphics()
{
    test_host.window_open = false;
    test_host.console.clear(); // the console comes back empty
}

void host_console_write(std::string_view text) { test_host.console += text; }

int host_console_columns() { return test_host.console_columns; }

bool host_next_key(RawKey& raw)
{
    ++test_host.polls;
    test_host.time_of_day_ms += test_host.ms_per_poll;
    if (test_host.keys.empty()) {
        if (test_host.idle_polls-- <= 0) throw HostIdle{};
        return false;
    }
    const Key key = test_host.keys.front();
    test_host.keys.pop_front();
    if (key.empty()) return false;
    raw = key.size() == 2 ? RawKey{0, static_cast<std::uint8_t>(key[1])} : RawKey{static_cast<std::uint8_t>(key[0]), 0};
    return true;
}

// As a poll loop would: the keys up to the first poll that finds nothing go, and that poll.
void host_discard_typed_ahead_keys()
{
    while (!test_host.keys.empty()) {
        ++test_host.polls;
        test_host.time_of_day_ms += test_host.ms_per_poll;
        const bool nothing = test_host.keys.front().empty();
        test_host.keys.pop_front();
        if (nothing) return;
    }
}

void host_set_window_title(std::string_view title)
{
    test_host.window_title = title;
    test_host.window_titles.emplace_back(title);
}

void host_follow_file(std::string_view path) { test_host.followed = path; }

FileNews host_file_news()
{
    ++test_host.file_news_calls;
    if (test_host.file_news.empty()) return {};
    const FileNews news = test_host.file_news.front();
    test_host.file_news.pop_front();
    return news;
}

bool host_next_pointer_event(PointerEvent& event)
{
    if (test_host.pointer.empty() || test_host.pointer.front().at_poll > test_host.polls) return false;
    event = test_host.pointer.front().event;
    test_host.pointer.pop_front();
    return true;
}

std::int64_t host_time_of_day_ms() { return test_host.time_of_day_ms; }

void host_exit(int status) { throw ProgramEnded{status}; }
