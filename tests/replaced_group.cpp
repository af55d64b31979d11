/*
 * Runs a program that replaces another user's file as the unprivileged user with one supplementary
 * group, then checks the owner, group, mode and content of the file left. There are three cases. A
 * plain file and a set-group-ID file of the shared group keep their group and mode. A file of a
 * group the user lacks ends up in the user's own group, 65534.
 */
#include "tests/replaced_group.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/program_run.h"

void expect_shared_group_kept(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& name, const std::string& content)
{
    constexpr uid_t nobody = 65534, other_user = 4243;
    constexpr gid_t shared_group = 4242, other_group = 4244;
    struct Case {
        mode_t mode;
        gid_t group;       // the old file's
        gid_t group_after; // the new file's: the user's own where it may not give the old one
    };
    // This lets the unprivileged user make files in root's folder.
    std::filesystem::permissions(".", std::filesystem::perms::all);
    for (const Case& c :
         {Case{0644, shared_group, shared_group}, {02775, shared_group, shared_group}, {0664, other_group, nobody}}) {
        SCOPED_TRACE(name + " of group " + std::to_string(c.group));
        std::ofstream(name) << "old";
        ASSERT_EQ(::chown(name.c_str(), other_user, c.group), 0);
        ASSERT_EQ(::chmod(name.c_str(), c.mode), 0);
        RunSettings settings;
        settings.as_nobody = true;
        settings.groups = {shared_group};
        const ProgramRun run = run_program(program, arguments, settings);
        EXPECT_EQ(run.status, 0) << run.err;
        struct stat info {};
        ASSERT_EQ(::stat(name.c_str(), &info), 0);
        // The new owner shows the file was replaced rather than written in place.
        EXPECT_EQ(info.st_uid, nobody);
        EXPECT_EQ(info.st_gid, c.group_after);
        EXPECT_EQ(info.st_mode & 07777, c.group_after == c.group ? c.mode : c.mode & ~S_ISGID) << std::oct << c.mode;
        std::ifstream in(name, std::ios::binary);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == content);
        // The file is removed so the next case makes it afresh.
        std::filesystem::remove(name);
    }
}
