#pragma once
// The rules for following the save state by its name, whatever happens to the name: the
// watches to place, and what an event on one of them means. Host-free, so they are tested
// without a file system.
//
// A name can change under the viewer in these ways, each seen by one of the watches:
// - the file is written in place: its own watch sees the writer's modify and close;
// - a file is renamed over it, it is deleted, made anew, replaced by a link or a folder,
//   or its permissions or times change: its folder's watch names it;
// - its folder, or any folder above it, is removed, renamed away or made again: the
//   folder's own watch goes (delete-self, move-self, ignored) and the folder above names it;
// - it is a symbolic link: the link's target is followed the same way, in the target's
//   folders, and a link made anew is looked up again;
// - the kernel lost events (overflow) or a file system went away (unmount): all of it is
//   looked at again.
// Only the file's own watch hears writes, so another file written in the folder, however
// fast, sends the viewer nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <vector>

#include "platform/host.h"

// What each folder on the way is watched for: names coming and going, and the folder
// itself going.
inline constexpr std::uint32_t folder_events =
    IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// What the file itself is watched for: its writers.
inline constexpr std::uint32_t file_events = IN_CLOSE_WRITE | IN_MODIFY;

// A file named by a path: the folder to watch and the name to look for in it.
struct FollowedPlace {
    std::string folder;
    std::string name;
    bool operator==(const FollowedPlace&) const = default;
};
FollowedPlace followed_place(std::string_view path);

// Every folder that leads to the file, from its own up as far as the path names them,
// each with the name in it that leads on.
std::vector<FollowedPlace> folder_chain(std::string_view path);

// The path a symbolic link at link_path points to, given the link's text.
std::string link_target_path(std::string_view link_path, std::string_view link_text);

// The watches placed: each folder on the way with the name that leads on (a folder may
// be there twice, for the path and for a link's target), and the file's own, -1 while
// it cannot be watched.
struct FolderWatch {
    int wd = -1;
    std::string name;
};
struct FollowedWatches {
    std::vector<FolderWatch> folders;
    int file_wd = -1;
};

// What one event means: the news of the file, and whether the watches must be placed
// again because the name may lead elsewhere now.
struct EventMeaning {
    FileNews news;
    bool watch_again = false;
    bool operator==(const EventMeaning&) const = default;
};
EventMeaning meaning_of_event(const FollowedWatches& watches, int wd, std::uint32_t mask, std::string_view name);

// What a watch that could not be placed was for.
enum class WatchedPlace {
    file,         // the file itself
    own_folder,   // the folder the file (or a link's target) lies in
    upper_folder, // a folder further up
};
// Whether a watch that could not be placed means the file is no longer followed: a name
// not there (yet) is waited for by the folder above it, a file the user may not read by
// its folder's watch, and a folder further up that the user may not read only makes a
// folder made anew go unseen; no watch or memory left, or the file's own folder not
// readable, stop it.
bool watch_failure_stops_following(int error, WatchedPlace place);

// The news gathered so far with one more piece of it.
FileNews add_news(FileNews gathered, FileNews more);
