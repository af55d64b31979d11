/*
 * Checks the pure decisions behind following a file with inotify: how a path splits into a folder
 * and a name, which folders lead down to it, where a symbolic link's text points, what each event
 * on a watch means, which failures to place a watch end the following, and how pieces of news
 * combine. Each test is a table of cases run through one function, with the case text printed on
 * failure. The watches in the event table are laid out like folder_chain's results, nearest folder
 * first, with the file's own watch descriptor given apart.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <vector>

#include "platform/followed_file.h"

namespace {
TEST(FollowedFile, FolderAndNameOfAPath)
{
    // Pairs a path with the folder and name it should split into.
    struct Case {
        const char* path;
        FollowedPlace place;
    };
    // A name with no slash lives in "."; a path right under the root keeps "/" as its folder, so
    // the folder is never empty; a leading "./" counts the same as none.
    const Case cases[] = {
        {"som.zs4", {".", "som.zs4"}},
        {"saves/som.zs4", {"saves", "som.zs4"}},
        {"/home/me/my saves/som.zs4", {"/home/me/my saves", "som.zs4"}},
        {"/som.zs4", {"/", "som.zs4"}},
        {"./som.zs4", {".", "som.zs4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(followed_place(c.path), c.place) << c.path;
}

TEST(FollowedFile, EveryFolderThatLeadsToTheFile)
{
    struct Case {
        const char* path;
        std::vector<FollowedPlace> chain;
    };
    // The chain runs from the file's own folder upward, each entry naming the next step down, and
    // ends at "." for a relative path or "/" for an absolute one. It stops at a ".." or "."
    // component rather than climbing through it: "a/../som.zs4" gives only the folder "a/..". A
    // doubled slash stays in the folder text ("saves/"), while its parent is still found as ".".
    const Case cases[] = {
        {"som.zs4", {{".", "som.zs4"}}},
        {"./som.zs4", {{".", "som.zs4"}}},
        {"saves/som.zs4", {{"saves", "som.zs4"}, {".", "saves"}}},
        {"a/b/som.zs4", {{"a/b", "som.zs4"}, {"a", "b"}, {".", "a"}}},
        {"/som.zs4", {{"/", "som.zs4"}}},
        {"/tmp/x/som.zs4", {{"/tmp/x", "som.zs4"}, {"/tmp", "x"}, {"/", "tmp"}}},
        {"saves//som.zs4", {{"saves/", "som.zs4"}, {".", "saves"}}},
        {"../som.zs4", {{"..", "som.zs4"}}},
        {"a/../som.zs4", {{"a/..", "som.zs4"}}},
        {"a/./som.zs4", {{"a/.", "som.zs4"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(folder_chain(c.path), c.chain) << c.path;
}

TEST(FollowedFile, WhereALinkPoints)
{
    struct Case {
        const char* link;
        const char* text;
        const char* target;
    };
    // A relative link text is joined to the link's own folder without tidying: "saves/som.zs4"
    // with "../game.zs4" gives "saves/../game.zs4". An absolute text is taken as it stands, and a
    // link in "." gives its text unchanged.
    const Case cases[] = {
        {"som.zs4", "t2.zs4", "t2.zs4"},
        {"som.zs4", "saves/game.zs4", "saves/game.zs4"},
        {"saves/som.zs4", "game.zs4", "saves/game.zs4"},
        {"saves/som.zs4", "../game.zs4", "saves/../game.zs4"},
        {"/tmp/som.zs4", "game.zs4", "/tmp/game.zs4"},
        {"/som.zs4", "game.zs4", "/game.zs4"},
        {"saves/som.zs4", "/srv/game.zs4", "/srv/game.zs4"},
    };
    for (const Case& c : cases) EXPECT_EQ(link_target_path(c.link, c.text), c.target) << c.link << " -> " << c.text;
}

TEST(FollowedFile, WhatAnEventMeans)
{
    // saves/som.zs4 is a link to games/real.zs4: saves (watch 1) and . (watch 2) lead to
    // the link, games (watch 3) and . again to its target; the file is watch 4.
    const FollowedWatches watches{{{1, "som.zs4"}, {2, "saves"}, {3, "real.zs4"}, {2, "games"}}, 4};
    // A file watch of -1 marks a file that could not be watched; name events in its folder must
    // still bring news.
    const FollowedWatches unwatched_file{{{1, "som.zs4"}, {2, "saves"}}, -1};
    // FileNews{true, true} is what the cases call look and {false, true} is writing; attr sets
    // only attributes, and nothing leaves every field false.
    constexpr FileNews look{true, true}, writing{false, true}, attr{.attributes = true}, nothing{};
    struct Case {
        const char* what;
        const FollowedWatches& watches;
        int wd;
        std::uint32_t mask;
        const char* name;
        EventMeaning meaning;
    };
    // An EventMeaning is the news plus a flag; in these cases the flag is false only for the
    // file's own write events and true for every name, folder, unmount and overflow change, while
    // {} means the event is ignored. A name must match exactly: "som" and "som.zs4~" do not count,
    // nor does a right name heard on a watch that waits for another.
    const Case cases[] = {
        // The file's own watch: its writers.
        {"closed after writing", watches, 4, IN_CLOSE_WRITE, "", {look, false}},
        {"written, still open", watches, 4, IN_MODIFY, "", {writing, false}},
        {"its file system went away", watches, 4, IN_UNMOUNT, "", {look, true}},
        {"its watch went with the file: its folder says so", watches, 4, IN_IGNORED, "", {}},
        {"a folder in its place: a file in it written", watches, 4, IN_CLOSE_WRITE, "inner", {}},
        // The name in its folder: whatever it leads to now is read.
        {"a file renamed into its place", watches, 1, IN_MOVED_TO, "som.zs4", {look, true}},
        {"made anew", watches, 1, IN_CREATE, "som.zs4", {look, true}},
        {"deleted: the read finds it missing", watches, 1, IN_DELETE, "som.zs4", {look, true}},
        {"renamed away", watches, 1, IN_MOVED_FROM, "som.zs4", {look, true}},
        {"chmod or touch: perhaps readable now, and never a writer", watches, 1, IN_ATTRIB, "som.zs4", {attr, true}},
        {"a directory made in its place", watches, 1, IN_CREATE | IN_ISDIR, "som.zs4", {look, true}},
        {"chmod of a file not watchable before", unwatched_file, 1, IN_ATTRIB, "som.zs4", {attr, true}},
        // A link's target, in its own folder.
        {"the target renamed over", watches, 3, IN_MOVED_TO, "real.zs4", {look, true}},
        {"the target made after the link", watches, 3, IN_CREATE, "real.zs4", {look, true}},
        // Folders on the way.
        {"the folder removed", watches, 2, IN_DELETE | IN_ISDIR, "saves", {look, true}},
        {"the folder made again", watches, 2, IN_CREATE | IN_ISDIR, "saves", {look, true}},
        {"the folder renamed away", watches, 2, IN_MOVED_FROM | IN_ISDIR, "saves", {look, true}},
        {"a folder renamed into its place", watches, 2, IN_MOVED_TO | IN_ISDIR, "saves", {look, true}},
        {"the target's folder made again, the same watch above",
         watches,
         2,
         IN_CREATE | IN_ISDIR,
         "games",
         {look, true}},
        {"the folder's own watch: it was deleted", watches, 1, IN_DELETE_SELF, "", {look, true}},
        {"the folder's own watch: it moved", watches, 1, IN_MOVE_SELF, "", {look, true}},
        {"the folder's watch went", watches, 1, IN_IGNORED, "", {look, true}},
        {"the folder's file system went away", watches, 1, IN_UNMOUNT, "", {look, true}},
        {"the folder's permissions changed", watches, 1, IN_ATTRIB | IN_ISDIR, "", {attr, true}},
        {"another name's permissions changed", watches, 1, IN_ATTRIB, "other.log", {}},
        // Lost events.
        {"the queue overflowed: wd -1, no name", watches, -1, IN_Q_OVERFLOW, "", {look, true}},
        // Other names and other watches cost nothing.
        {"another name in the folder made", watches, 1, IN_CREATE, "other.log", {}},
        {"another name deleted", watches, 1, IN_DELETE, "som.zs4~", {}},
        {"a name it starts like", watches, 1, IN_MOVED_TO, "som", {}},
        {"the target's name in the link's folder", watches, 1, IN_MOVED_TO, "real.zs4", {}},
        {"the link's name in the target's folder", watches, 3, IN_MOVED_TO, "som.zs4", {}},
        {"another folder beside the one on the way", watches, 2, IN_CREATE | IN_ISDIR, "elsewhere", {}},
        {"a watch no longer placed", watches, 9, IN_IGNORED, "", {}},
        {"a watch no longer placed, with the name", watches, 9, IN_MOVED_TO, "som.zs4", {}},
        {"read by someone", watches, 4, IN_ACCESS | IN_CLOSE_NOWRITE | IN_OPEN, "", {}},
    };
    // meaning_of_event gets the watch descriptor, mask and name just as inotify reports them for
    // one event.
    for (const Case& c : cases) EXPECT_EQ(meaning_of_event(c.watches, c.wd, c.mask, c.name), c.meaning) << c.what;
    // Confirms that the default-built FileNews inside the empty expectations equals nothing.
    EXPECT_EQ(nothing, FileNews{});
}

TEST(FollowedFile, OnlyTheFilesOwnWatchHearsWrites)
{
    // The folder mask leaves out writes, so only the file's own mask hears IN_MODIFY and
    // IN_CLOSE_WRITE, while every name change and the folder's own deletion or move must still
    // reach the folder mask.
    EXPECT_EQ(folder_events & (IN_MODIFY | IN_CLOSE_WRITE), 0u) << "another file written in the folder wakes nobody";
    EXPECT_EQ(file_events & (IN_MODIFY | IN_CLOSE_WRITE), IN_MODIFY | IN_CLOSE_WRITE);
    for (std::uint32_t name_change :
         {IN_CREATE, IN_MOVED_TO, IN_DELETE, IN_MOVED_FROM, IN_ATTRIB, IN_DELETE_SELF, IN_MOVE_SELF})
        EXPECT_NE(folder_events & name_change, 0u) << name_change;
}

TEST(FollowedFile, WhichFailuresToWatchStopTheFollowing)
{
    // place tells which watch failed: the file's own folder, a folder further up, or the file
    // itself.
    struct Case {
        const char* what;
        int error;
        WatchedPlace place;
        bool stops;
    };
    using enum WatchedPlace;
    // Something missing, in the way or looping does not stop the following at any place; running
    // out of watches or memory stops it at every place; EACCES stops it only on the file's own
    // folder.
    const Case cases[] = {
        {"a folder not there yet", ENOENT, own_folder, false},
        {"a folder further up not there yet", ENOENT, upper_folder, false},
        {"a file in the way of a folder", ENOTDIR, own_folder, false},
        {"a link loop on the way", ELOOP, own_folder, false},
        {"the file not there yet", ENOENT, file, false},
        {"a file the user may not read: its folder sees a chmod", EACCES, file, false},
        {"the file's folder the user may not read", EACCES, own_folder, true},
        {"a folder further up the user may not read: only its remaking goes unseen", EACCES, upper_folder, false},
        {"no watch left for a folder", ENOSPC, own_folder, true},
        {"no watch left further up", ENOSPC, upper_folder, true},
        {"no watch left for the file", ENOSPC, file, true},
        {"no memory", ENOMEM, file, true},
    };
    for (const Case& c : cases) EXPECT_EQ(watch_failure_stops_following(c.error, c.place), c.stops) << c.what;
}

TEST(FollowedFile, NewsAddsUp)
{
    // add_news merges field by field as an or: a later false never takes back a true, so news
    // waits until it is taken, and the third field, a stop, is carried the same way.
    EXPECT_EQ(add_news({}, {}), (FileNews{}));
    EXPECT_EQ(add_news({false, true}, {}), (FileNews{false, true}));
    EXPECT_EQ(add_news({false, true}, {true, true}), (FileNews{true, true}));
    EXPECT_EQ(add_news({true, true}, {false, false}), (FileNews{true, true})) << "news is kept until taken";
    EXPECT_EQ(add_news({false, false, true}, {true, true}), (FileNews{true, true, true})) << "a stop too";
}
} // namespace
