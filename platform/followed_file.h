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

// What one inotify event on the followed name says. A writer has finished when it closes
// the file after writing or renames a file into its place; every other change means a
// writer may be at work, so a read under way may have caught a half-written file.
FileNews news_of_event(std::uint32_t mask);

// The news gathered so far with one more piece of it.
FileNews add_news(FileNews gathered, FileNews more);
