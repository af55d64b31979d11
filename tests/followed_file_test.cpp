#include <gtest/gtest.h>
#include <sys/inotify.h>

#include "platform/followed_file.h"

namespace {
TEST(FollowedFile, FolderAndNameOfAPath)
{
    struct Case {
        const char* path;
        FollowedPlace place;
    };
    const Case cases[] = {
        {"som.zs4", {".", "som.zs4"}},
        {"saves/som.zs4", {"saves", "som.zs4"}},
        {"/home/me/my saves/som.zs4", {"/home/me/my saves", "som.zs4"}},
        {"/som.zs4", {"/", "som.zs4"}},
        {"./som.zs4", {".", "som.zs4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(followed_place(c.path), c.place) << c.path;
}

TEST(FollowedFile, OnlyACloseAfterWritingOrAMoveInFinishesAWrite)
{
    struct Case {
        const char* what;
        std::uint32_t mask;
        FileNews news;
    };
    const Case cases[] = {
        {"closed after writing", IN_CLOSE_WRITE, {true, true}},
        {"renamed into its place", IN_MOVED_TO, {true, true}},
        {"events were lost", IN_Q_OVERFLOW, {true, true}},
        {"written, still open", IN_MODIFY, {false, true}},
        {"made anew, still empty", IN_CREATE, {false, true}},
        {"deleted", IN_DELETE, {false, true}},
        {"renamed away", IN_MOVED_FROM, {false, true}},
        {"its mode changed", IN_ATTRIB, {false, true}},
        {"read by someone", IN_ACCESS | IN_CLOSE_NOWRITE | IN_OPEN, {false, false}},
        {"the folder went away", IN_IGNORED, {false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(news_of_event(c.mask), c.news) << c.what;
}

TEST(FollowedFile, WhichEventsConcernTheFollowedFile)
{
    // som.zs4 in saves (watch 1), a link to games/real.zs4 (watch 2).
    const FollowedWatches link{1, "som.zs4", 2, "real.zs4"};
    const FollowedWatches plain{1, "som.zs4", -1, ""};
    struct Case {
        const char* what;
        const FollowedWatches& watches;
        int wd;
        std::uint32_t mask;
        const char* name;
        bool concerns;
    };
    const Case cases[] = {
        {"the queue overflowed: wd -1, no name", plain, -1, IN_Q_OVERFLOW, "", true},
        {"the queue overflowed, following a link", link, -1, IN_Q_OVERFLOW, "", true},
        {"the name in its folder", plain, 1, IN_CLOSE_WRITE, "som.zs4", true},
        {"the link's name in the link's folder", link, 1, IN_MOVED_TO, "som.zs4", true},
        {"the target's name in the target's folder", link, 2, IN_CLOSE_WRITE, "real.zs4", true},
        {"the target's name in the link's folder", link, 1, IN_CLOSE_WRITE, "real.zs4", false},
        {"the link's name in the target's folder", link, 2, IN_CLOSE_WRITE, "som.zs4", false},
        {"another name in the folder", plain, 1, IN_CLOSE_WRITE, "other.zs4", false},
        {"a name that starts like it", plain, 1, IN_CLOSE_WRITE, "som.zs4~", false},
        {"a name it starts like", plain, 1, IN_CLOSE_WRITE, "som", false},
        {"the folder itself, no name", plain, 1, IN_ATTRIB, "", false},
        {"the folder's watch went away", plain, 1, IN_IGNORED, "", false},
        {"no link: an event on no watch", plain, -1, IN_CLOSE_WRITE, "", false},
        {"another watch with the same name", plain, 7, IN_CLOSE_WRITE, "som.zs4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(concerns_followed_file(c.watches, c.wd, c.mask, c.name), c.concerns) << c.what;
}

TEST(FollowedFile, ALinksTargetIsLookedUpAgainWhenItMayHaveMoved)
{
    const FollowedWatches link{1, "som.zs4", 2, "real.zs4"};
    struct Case {
        const char* what;
        int wd;
        std::uint32_t mask;
        bool again;
    };
    const Case cases[] = {
        {"the link renamed into its place", 1, IN_MOVED_TO, true},
        {"the link's name closed after writing", 1, IN_CLOSE_WRITE, true},
        {"the queue overflowed: a new link may have gone unseen", -1, IN_Q_OVERFLOW, true},
        {"the link's name deleted, not yet made again", 1, IN_DELETE, false},
        {"the link's name made, not yet finished", 1, IN_CREATE, false},
        {"the target written", 2, IN_CLOSE_WRITE, false},
        {"the target renamed into its place", 2, IN_MOVED_TO, false},
    };
    for (const Case& c : cases) EXPECT_EQ(target_may_have_moved(link, c.wd, c.mask), c.again) << c.what;
}

TEST(FollowedFile, NewsAddsUp)
{
    EXPECT_EQ(add_news({}, {}), (FileNews{}));
    EXPECT_EQ(add_news({false, true}, {}), (FileNews{false, true}));
    EXPECT_EQ(add_news({false, true}, {true, true}), (FileNews{true, true}));
    EXPECT_EQ(add_news({true, true}, {false, false}), (FileNews{true, true})) << "news is kept until taken";
}
} // namespace
