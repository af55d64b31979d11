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
    int link_wd = -1; // the folder of the name as given
    std::string link_name;
    int target_wd = -1; // the folder of the file a symbolic link points to
    std::string target_name;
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
    const bool is_link = ::lstat(watch.path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
                         ::realpath(watch.path.c_str(), target);
    const int target_wd = is_link ? watch_folder_of(target, target_name) : -1;
    if (watch.target_wd >= 0 && watch.target_wd != target_wd && watch.target_wd != watch.link_wd)
        ::inotify_rm_watch(watch.fd, watch.target_wd);
    watch.target_wd = target_wd;
    watch.target_name = target_name;
}

bool concerns_the_file(const inotify_event& event)
{
    if (event.mask & IN_Q_OVERFLOW) return true;
    if (event.len == 0) return false;
    const std::string_view name(event.name);
    return (event.wd == watch.link_wd && name == watch.link_name) ||
           (event.wd == watch.target_wd && name == watch.target_name);
}
} // namespace

void file_watch_start(const std::string& path)
{
    watch.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.fd < 0) return;
    watch.path = path;
    watch.link_wd = watch_folder_of(path, watch.link_name);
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
                const FileNews news = news_of_event(event->mask);
                if (news.finished && event->wd == watch.link_wd) watch_target();
                watch.pending = add_news(watch.pending, news);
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
