#include "platform/followed_file.h"

#include <sys/inotify.h>

FollowedPlace followed_place(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", std::string(path)};
    return {slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

bool concerns_followed_file(const FollowedWatches& watches, int wd, std::uint32_t mask, std::string_view name)
{
    if (mask & IN_Q_OVERFLOW) return true;
    // Without a name the event is about a watched folder itself, not a file in it.
    if (name.empty()) return false;
    return (wd == watches.link_wd && name == watches.link_name) ||
           (wd == watches.target_wd && name == watches.target_name);
}

bool target_may_have_moved(const FollowedWatches& watches, int wd, std::uint32_t mask)
{
    return (mask & IN_Q_OVERFLOW) != 0 || (wd == watches.link_wd && news_of_event(mask).finished);
}

FileNews news_of_event(std::uint32_t mask)
{
    FileNews news;
    // An overflowed queue lost events: the file may have been written meanwhile.
    news.finished = (mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_Q_OVERFLOW)) != 0;
    news.changed = (mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_Q_OVERFLOW | IN_MODIFY | IN_CREATE | IN_DELETE |
                            IN_MOVED_FROM | IN_ATTRIB)) != 0;
    return news;
}

FileNews add_news(FileNews gathered, FileNews more)
{
    return {gathered.finished || more.finished, gathered.changed || more.changed};
}
