#include "platform/followed_file.h"

#include <cerrno>

namespace {
// A folder's path without the slashes that end it; the root stays "/".
std::string_view without_end_slashes(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    return folder;
}
} // namespace

FollowedPlace followed_place(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {".", std::string(path)};
    return {slash == 0 ? "/" : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

std::vector<FollowedPlace> folder_chain(std::string_view path)
{
    std::vector<FollowedPlace> chain{followed_place(path)};
    for (;;) {
        const std::string_view folder = without_end_slashes(chain.back().folder);
        // "." and ".." have no folder above them that the path names; nor has the root.
        if (folder == "/" || folder == "." || folder == ".." || folder.ends_with("/.") || folder.ends_with("/.."))
            break;
        FollowedPlace above = followed_place(folder);
        if (above.name.empty()) break;
        chain.push_back(std::move(above));
    }
    return chain;
}

std::string link_target_path(std::string_view link_path, std::string_view link_text)
{
    if (link_text.starts_with('/') || link_path.find('/') == std::string_view::npos) return std::string(link_text);
    return followed_place(link_path).folder + (link_path.rfind('/') == 0 ? "" : "/") + std::string(link_text);
}

EventMeaning meaning_of_event(const FollowedWatches& watches, int wd, std::uint32_t mask, std::string_view name)
{
    // Read again whatever the file holds now: never a writer's half, as a finish is.
    constexpr FileNews look_again{true, true};
    // Lost events may have been of any name, this one's too.
    if (mask & IN_Q_OVERFLOW) return {look_again, true};
    if (wd == watches.file_wd && name.empty()) {
        if (mask & IN_UNMOUNT) return {look_again, true};
        if (mask & IN_CLOSE_WRITE) return {look_again, false};
        if (mask & IN_MODIFY) return {{false, true}, false};
        return {};
    }
    // No save, and no writer at work: a read under way stays good.
    constexpr FileNews attributes{.attributes = true};
    for (const FolderWatch& folder : watches.folders) {
        if (folder.wd != wd) continue;
        if (name.empty()) {
            // The folder itself went, moved or lost its file system.
            if (mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) return {look_again, true};
            // Who may read it changed: a watch refused before may be placed now.
            if (mask & IN_ATTRIB) return {attributes, true};
        } else if (name == folder.name) {
            // The name leads elsewhere now, or nowhere.
            if (mask & (IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM)) return {look_again, true};
            // chmod or touch: the file may be readable, or watchable, now.
            if (mask & IN_ATTRIB) return {attributes, true};
        }
    }
    return {};
}

bool watch_failure_stops_following(int error, WatchedPlace place)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return false;
    case EACCES: return place == WatchedPlace::own_folder;
    default: return true;
    }
}

FileNews add_news(FileNews gathered, FileNews more)
{
    return {gathered.finished || more.finished, gathered.changed || more.changed, gathered.stopped || more.stopped,
            gathered.attributes || more.attributes};
}
