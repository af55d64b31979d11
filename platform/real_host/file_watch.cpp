#include "platform/real_host/file_watch.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/error_line.h"
#include "platform/followed_file.h"
#include "platform/shell_quote.h"

namespace {
struct FileWatch {
    int fd = -1;
    std::string path; // as given
    FollowedWatches watches;
    FileNews pending;
    bool stop_said = false;
};
FileWatch watch;

// Links within links are looked through as the kernel does, up to its own limit.
constexpr int most_links = 40;

// Said once, as tail -f says it; the picture stays.
void following_stopped(int error)
{
    if (watch.stop_said) return;
    watch.stop_said = true;
    watch.pending.stopped = true;
    // One format keeps the words whole in the program; pieces of a literal copied inline
    // would read as misspelt words to a packager's checks.
    const std::string name = shell_quoted(watch.path);
    const char* const reason = std::strerror(error);
    constexpr const char* format = "%s: no longer followed: %s; later saves are not shown";
    std::string line(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, name.c_str(), reason)), '\0');
    std::snprintf(line.data(), line.size() + 1, format, name.c_str(), reason);
    print_error_line(line);
}

void watch_folders_of(const std::string& path, std::vector<FolderWatch>& folders)
{
    WatchedPlace kind = WatchedPlace::own_folder;
    for (const FollowedPlace& place : folder_chain(path)) {
        const int wd = ::inotify_add_watch(watch.fd, place.folder.c_str(), folder_events);
        if (wd >= 0) {
            folders.push_back({wd, place.name});
        } else if (watch_failure_stops_following(errno, kind)) {
            following_stopped(errno);
        }
        kind = WatchedPlace::upper_folder;
    }
}

// Places every watch the name needs now: the folders that lead to it and to each link's
// target, and the file itself; watches no longer needed go.
void watch_the_name()
{
    FollowedWatches placed;
    std::string at = watch.path;
    for (int links = 0; links <= most_links; ++links) {
        watch_folders_of(at, placed.folders);
        char text[PATH_MAX];
        const ssize_t length = ::readlink(at.c_str(), text, sizeof text);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof text)) break;
        at = link_target_path(at, std::string_view(text, static_cast<std::size_t>(length)));
    }
    placed.file_wd = ::inotify_add_watch(watch.fd, watch.path.c_str(), file_events);
    if (placed.file_wd < 0 && watch_failure_stops_following(errno, WatchedPlace::file)) following_stopped(errno);
    const auto still_placed = [&placed](int wd) {
        if (wd == placed.file_wd) return true;
        for (const FolderWatch& folder : placed.folders)
            if (folder.wd == wd) return true;
        return false;
    };
    for (const FolderWatch& folder : watch.watches.folders)
        if (!still_placed(folder.wd)) ::inotify_rm_watch(watch.fd, folder.wd);
    if (watch.watches.file_wd >= 0 && !still_placed(watch.watches.file_wd))
        ::inotify_rm_watch(watch.fd, watch.watches.file_wd);
    watch.watches = std::move(placed);
}
} // namespace

void file_watch_start(const std::string& path)
{
    watch.path = path;
    watch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0) return following_stopped(errno);
    watch_the_name();
}

int file_watch_fd() { return watch.fd; }

void file_watch_read()
{
    if (watch.fd < 0) return;
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t count = ::read(watch.fd, events, sizeof events);
        if (count <= 0) return;
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            const EventMeaning meaning = meaning_of_event(watch.watches, event->wd, event->mask,
                                                          event->len == 0 ? std::string_view() : event->name);
            if (meaning.watch_again) watch_the_name();
            watch.pending = add_news(watch.pending, meaning.news);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

FileNews file_watch_pending() { return watch.pending; }

FileNews file_watch_take()
{
    const FileNews news = watch.pending;
    watch.pending = {};
    return news;
}
