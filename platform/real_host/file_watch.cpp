#include "platform/real_host/file_watch.h"

#include <climits>
#include <cstdlib>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/followed_file.h"

namespace {
struct FileWatch {
    int fd = -1;
    std::string path; // as given
    FollowedWatches names;
    FileNews pending;
};
FileWatch watch;

constexpr std::uint32_t watched_events =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB | IN_ONLYDIR;

int watch_folder_of(const std::string& path, std::string& name)
{
    const FollowedPlace place = followed_place(path);
    name = place.name;
    return ::inotify_add_watch(watch.fd, place.folder.c_str(), watched_events);
}

// A symbolic link's target is watched in its own folder; a link made anew may point
// elsewhere, so it is looked up again then.
void watch_target()
{
    struct stat info {};
    char target[PATH_MAX];
    std::string target_name;
    const bool is_link =
        ::lstat(watch.path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && ::realpath(watch.path.c_str(), target);
    const int target_wd = is_link ? watch_folder_of(target, target_name) : -1;
    FollowedWatches& names = watch.names;
    if (names.target_wd >= 0 && names.target_wd != target_wd && names.target_wd != names.link_wd)
        ::inotify_rm_watch(watch.fd, names.target_wd);
    names.target_wd = target_wd;
    names.target_name = target_name;
}

bool concerns_the_file(const inotify_event& event)
{
    return concerns_followed_file(watch.names, event.wd, event.mask,
                                  event.len == 0 ? std::string_view() : std::string_view(event.name));
}
} // namespace

void file_watch_start(const std::string& path)
{
    watch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0) return;
    watch.path = path;
    watch.names.link_wd = watch_folder_of(path, watch.names.link_name);
    watch_target();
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
            if (concerns_the_file(*event)) {
                if (target_may_have_moved(watch.names, event->wd, event->mask)) watch_target();
                watch.pending = add_news(watch.pending, news_of_event(event->mask));
            }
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
