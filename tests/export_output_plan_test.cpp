/*
 * Checks plan_output, which turns the facts about one output target into the way it will be
 * written or a refusal with its reason. The helpers start from an existing file of the running
 * user in a writable folder owned by root, and change one fact at a time. One table covers each
 * kind of target.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

#include "output_rule/output_plan.h"

namespace {
// User IDs for the runner, another user and the superuser, uid 0.
constexpr uid_t user = 1000, other = 1001, root = 0;

TargetFacts existing(mode_t mode, uid_t owner = user)
{
    TargetFacts facts;
    facts.exists = true;
    // The file type bits are ORed with rw-r--r-- permissions, so mode holds both, as stat reports
    // them.
    facts.mode = mode | 0644;
    facts.owner = owner;
    facts.user = user;
    facts.folder_writable = true;
    facts.folder_owner = root;
    return facts;
}

TargetFacts in_sticky_folder(TargetFacts facts, uid_t folder_owner = root)
{
    facts.folder_sticky = true;
    facts.folder_owner = folder_owner;
    return facts;
}

TargetFacts in_closed_folder(TargetFacts facts)
{
    facts.folder_writable = false;
    return facts;
}

TargetFacts as_user(TargetFacts facts, uid_t who)
{
    facts.user = who;
    return facts;
}

TEST(OutputPlan, EachKindOfTargetHasItsWay)
{
    TargetFacts absent;
    absent.folder_writable = true;
    TargetFacts standard_output;
    standard_output.standard_output = true;
    TargetFacts terminal = standard_output;
    terminal.terminal = true;
    const std::string only = "; only a file, a FIFO or a character device is written";
    struct Case {
        const char* what;
        TargetFacts facts;
        OutputPlan plan;
    };
    // A name in a writable folder is replaced, even a new one in a closed folder. An existing file
    // is written in place when its folder is closed, or when the folder is sticky and the user,
    // not root, owns neither the file nor the folder. FIFOs and character devices are written
    // straight through even in closed folders, and other kinds are refused.
    const Case cases[] = {
        {"a new file", absent, {WriteWay::replace, ""}},
        {"a new file in a closed folder", in_closed_folder(absent), {WriteWay::replace, ""}},
        {"a regular file", existing(S_IFREG), {WriteWay::replace, ""}},
        {"another's file in a writable folder", existing(S_IFREG, other), {WriteWay::replace, ""}},
        {"a file in a closed folder", in_closed_folder(existing(S_IFREG)), {WriteWay::in_place, ""}},
        {"another's file, sticky folder", in_sticky_folder(existing(S_IFREG, other)), {WriteWay::in_place, ""}},
        {"own file, sticky folder", in_sticky_folder(existing(S_IFREG)), {WriteWay::replace, ""}},
        {"another's file, own sticky folder",
         in_sticky_folder(existing(S_IFREG, other), user),
         {WriteWay::replace, ""}},
        {"root, sticky folder", as_user(in_sticky_folder(existing(S_IFREG, other)), root), {WriteWay::replace, ""}},
        {"a FIFO", existing(S_IFIFO), {WriteWay::straight_through, ""}},
        {"a character device", existing(S_IFCHR, root), {WriteWay::straight_through, ""}},
        {"a character device, closed folder", in_closed_folder(existing(S_IFCHR)), {WriteWay::straight_through, ""}},
        {"a block device", existing(S_IFBLK), {WriteWay::refuse, "is a block device" + only}},
        {"a socket", existing(S_IFSOCK), {WriteWay::refuse, "is a socket" + only}},
        {"a directory", existing(S_IFDIR), {WriteWay::refuse, std::strerror(EISDIR)}},
        {"standard output", standard_output, {WriteWay::standard_output, ""}},
        {"a terminal", terminal, {WriteWay::refuse, "standard output is a terminal; binary output is not written there"}},
    };
    for (const Case& c : cases) {
        const OutputPlan plan = plan_output(c.facts);
        // Way and refusal text are checked apart so a failure shows which of them differs.
        EXPECT_EQ(plan.way, c.plan.way) << c.what;
        EXPECT_EQ(plan.refusal, c.plan.refusal) << c.what;
    }
}
} // namespace
