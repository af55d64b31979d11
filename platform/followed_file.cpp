#include "platform/followed_file.h"

#include <sys/inotify.h>

FollowedPlace followed_place(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", std::string(path)};
    return {slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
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
