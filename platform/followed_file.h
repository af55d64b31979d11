#pragma once
// The rules for following the save state by its name: where to watch, and what a change
// in its folder means. Host-free, so they are tested without a file system.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

// A file named by a path: the folder to watch and the name to look for in it.
struct FollowedPlace {
    std::string folder;
    std::string name;
    bool operator==(const FollowedPlace&) const = default;
};
FollowedPlace followed_place(std::string_view path);

// The watches that follow the file: its name in the folder of the path as given and, for
// a symbolic link, the target's name in the target's folder (-1 when there is none).
struct FollowedWatches {
    int link_wd = -1;
    std::string link_name;
    int target_wd = -1;
    std::string target_name;
};
// Whether an event (its watch, mask and the name it carries, empty for none) may concern
// the followed file. A queue that overflowed lost events of every name, this one's too.
bool concerns_followed_file(const FollowedWatches& watches, int wd, std::uint32_t mask, std::string_view name);

// Whether a symbolic link's target must be looked up again after an event: a name made
// anew in the link's folder may point elsewhere, and an overflow may have hidden that.
bool target_may_have_moved(const FollowedWatches& watches, int wd, std::uint32_t mask);

// What one inotify event on the followed name says. A writer has finished when it closes
// the file after writing or renames a file into its place; every other change means a
// writer may be at work, so a read under way may have caught a half-written file.
FileNews news_of_event(std::uint32_t mask);

// The news gathered so far with one more piece of it.
FileNews add_news(FileNews gathered, FileNews more);
