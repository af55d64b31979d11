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

TEST(FollowedFile, NewsAddsUp)
{
    EXPECT_EQ(add_news({}, {}), (FileNews{}));
    EXPECT_EQ(add_news({false, true}, {}), (FileNews{false, true}));
    EXPECT_EQ(add_news({false, true}, {true, true}), (FileNews{true, true}));
    EXPECT_EQ(add_news({true, true}, {false, false}), (FileNews{true, true})) << "news is kept until taken";
}
} // namespace
