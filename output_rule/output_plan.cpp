/*
 * Gathers facts about what lies at an output's name and turns them into a way of writing it.
 * look_at_file stats the name through links and also stats its folder. plan_output checks standard
 * output first, then whether the name exists, then the file's type. For a regular file,
 * may_replace chooses between a rename and a write in place. The folder's sticky bit and owner
 * decide whether another user's file may be replaced.
 */
#include "output_rule/output_plan.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string folder_of(const std::string& path)
{
    // A name with no slash lies in the current folder; "/x" lies in the root, and "a/b/c" lies in
    // "a/b".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

bool may_replace(const TargetFacts& f)
{
    if (!f.folder_writable) return false;
    // A new name needs only a writable folder. In a sticky folder, an existing name may be
    // replaced only by root, the file's owner or the folder's owner.
    return !f.exists || !f.folder_sticky || f.user == 0 || f.user == f.owner || f.user == f.folder_owner;
}

OutputPlan plan_output(const TargetFacts& f)
{
    if (f.standard_output) {
        if (f.terminal) return {WriteWay::refuse, "standard output is a terminal; binary output is not written there"};
        return {WriteWay::standard_output, ""};
    }
    if (!f.exists) return {WriteWay::replace, ""};
    if (S_ISDIR(f.mode)) return {WriteWay::refuse, std::strerror(EISDIR)};
    if (S_ISBLK(f.mode))
        return {WriteWay::refuse, "is a block device; only a file, a FIFO or a character device is written"};
    if (S_ISSOCK(f.mode))
        return {WriteWay::refuse, "is a socket; only a file, a FIFO or a character device is written"};
    // A FIFO or character device is opened and written as it is, never renamed over.
    if (S_ISFIFO(f.mode) || S_ISCHR(f.mode)) return {WriteWay::straight_through, ""};
    // A file the user may write but not replace is written where it is, rather than refused.
    return {may_replace(f) ? WriteWay::replace : WriteWay::in_place, ""};
}

TargetFacts look_at_target(const std::string& path)
{
    if (path != standard_output_name) return look_at_file(path);
    TargetFacts facts;
    facts.user = ::geteuid();
    facts.standard_output = true;
    facts.terminal = ::isatty(STDOUT_FILENO) == 1;
    return facts;
}

TargetFacts look_at_file(const std::string& path)
{
    TargetFacts facts;
    facts.user = ::geteuid();
    struct stat info {};
    // stat follows links, so mode and owner describe the target. When stat fails, info stays
    // zeroed and exists is false.
    facts.exists = ::stat(path.c_str(), &info) == 0;
    facts.mode = info.st_mode;
    facts.owner = info.st_uid;
    const std::string folder = folder_of(path);
    struct stat folder_info {};
    // A folder that cannot be stat'ed leaves folder_sticky false and folder_owner 0.
    if (::stat(folder.c_str(), &folder_info) == 0) {
        facts.folder_sticky = (folder_info.st_mode & S_ISVTX) != 0;
        facts.folder_owner = folder_info.st_uid;
    }
    // AT_EACCESS checks with the effective user, the same as user above. Both write and search are
    // needed to make and remove names there.
    facts.folder_writable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    return facts;
}
