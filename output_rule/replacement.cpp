#include "output_rule/replacement.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// mkstemp makes the file for its owner alone; a new file gets the usual permissions.
mode_t new_file_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

std::string folder_prefix(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string place_of(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    const ssize_t length = ::readlink(path.c_str(), resolved, sizeof resolved);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof resolved)) return path;
    const std::string target(resolved, static_cast<std::size_t>(length));
    return target.front() == '/' ? target : folder_prefix(path) + target;
}

int take_over_owner_and_mode(int fd, const std::string& place)
{
    struct stat old {};
    if (::stat(place.c_str(), &old) != 0) return ::fchmod(fd, new_file_mode()) == 0 ? 0 : errno;
    // Failing that, the group alone, which a member may give; neither is a failure. The
    // mode comes after, as a change of owner clears the set-ID bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int group_only = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}
