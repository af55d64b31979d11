/*
 * Implements the host functions over the global test_host, with the keyboard poll count as the
 * clock. Each host_next_key call advances polls and time_of_day_ms. Typed keys, pointer events and
 * file news become visible once polls reaches their at_poll, and news collects in pending_news
 * until host_file_news hands it out. Program exit and a dry script are thrown as exceptions for
 * the test to catch.
 */
#include "tests/test_host.h"

#include "platform/display.h"
#include "platform/followed_file.h"
#include "platform/host.h"

TestHost test_host;

void reset_test_host()
{
    // Text mode is restored before the state is replaced, so a test starts in text mode with a
    // fresh host, as the header promises.
    restore_text_mode();
    test_host = TestHost{};
}

void add_news(FileNews news, bool during_read)
{
    // polls + 1: the news is due once the next keyboard poll has happened.
    test_host.news_to_come.push_back({test_host.polls + 1, during_read, news});
}

namespace {
RawKey raw_of(const Key& key)
{
    // A two-byte Key is an extended key: char code 0 and the scan code from its second byte, so
    // keys::up becomes {0, scan::up}. Any other key gives its first byte with scan code 0, so
    // Key("x") becomes {'x', 0}.
    return key.size() == 2 ? RawKey{0, static_cast<std::uint8_t>(key[1])}
                           : RawKey{static_cast<std::uint8_t>(key[0]), 0};
}

bool typed_key_came() { return !test_host.typed.empty() && test_host.typed.front().at_poll <= test_host.polls; }

// The news that has come by now joins what is pending, in order.
void news_comes()
{
    auto& to_come = test_host.news_to_come;
    for (auto next = to_come.begin(); next != to_come.end();) {
        // during_read news waits until a take has reported a finished writer; other due news joins
        // at once, in script order.
        if (next->at_poll <= test_host.polls && (!next->during_read || test_host.reading)) {
            test_host.pending_news = add_news(test_host.pending_news, next->news);
            next = to_come.erase(next);
        } else {
            ++next;
        }
    }
}
} // namespace

void host_start() {}

void host_enter_graphics() { test_host.window_open = true; }

void host_leave_graphics()
{
    test_host.window_open = false;
    test_host.console.clear(); // the console comes back empty
}

// The scripted console has no settings or screen of the user's to give back.
void host_console_end() {}

void host_console_write(std::string_view text) { test_host.console += text; }

int host_console_columns() { return test_host.console_columns; }

bool host_next_key(RawKey& raw)
{
    // Checked before polls is counted, so a typed key due at the current count goes out on this
    // poll, while one due at polls + 1 waits for the next.
    const bool typed = typed_key_came();
    ++test_host.polls;
    test_host.time_of_day_ms += test_host.ms_per_poll;
    if (typed) {
        raw = raw_of(test_host.typed.front().key);
        test_host.typed.pop_front();
        return true;
    }
    if (test_host.keys.empty()) {
        // Post-decrement: with idle_polls 100, 100 empty polls return false and the 101st throws.
        if (test_host.idle_polls-- <= 0) throw HostIdle{};
        return false;
    }
    const Key key = test_host.keys.front();
    test_host.keys.pop_front();
    // An empty Key uses up a poll and its clock step without reaching the idle count.
    if (key.empty()) return false;
    raw = raw_of(key);
    return true;
}

// As the real host: what a person typed so far goes, without a poll; a script's keys stay.
void host_discard_typed_ahead_keys()
{
    while (typed_key_came()) test_host.typed.pop_front();
}

void host_set_window_title(std::string_view title)
{
    test_host.window_title = title;
    test_host.window_titles.emplace_back(title);
}

void host_set_clipboard_text(std::string_view text) { test_host.clipboard = text; }

void host_follow_file(std::string_view path) { test_host.followed = path; }

FileNews host_file_news()
{
    ++test_host.file_news_calls;
    // The clock moves only while a read is under way, that is, after the last take reported a
    // finished writer.
    if (test_host.reading) test_host.time_of_day_ms += test_host.ms_per_read;
    news_comes();
    const FileNews news = test_host.pending_news;
    test_host.pending_news = {};
    // This take's finished flag decides whether the next take moves the clock and lets during_read
    // news in.
    test_host.reading = news.finished;
    return news;
}

bool host_next_pointer_event(PointerEvent& event)
{
    // Pointer events are gated by the poll count but never advance it themselves.
    if (test_host.pointer.empty() || test_host.pointer.front().at_poll > test_host.polls) return false;
    event = test_host.pointer.front().event;
    test_host.pointer.pop_front();
    return true;
}

std::int64_t host_time_of_day_ms() { return test_host.time_of_day_ms; }

// Throwing instead of exiting lets the test catch the status and go on.
void host_exit(int status) { throw ProgramEnded{status}; }
