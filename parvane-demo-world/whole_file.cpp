#include "parvane-demo-world/whole_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output_rule/output_plan.h"
#include "output_rule/replacement.h"

namespace {
int write_all(int fd, const std::vector<std::uint8_t>& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

// Into a FIFO or a device the bytes go as they are; a file written in place loses what
// lay past them.
int write_into(const std::string& place, const std::vector<std::uint8_t>& bytes, bool file)
{
    const int fd = ::open(place.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = write_all(fd, bytes);
    if (error == 0 && file && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Renames only when nothing is at the target yet; a file system that cannot promise
// that is asked once more just before an ordinary rename.
int rename_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (struct stat info{}; ::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int write_beside_and_rename(const std::string& place, const std::vector<std::uint8_t>& bytes, bool replace)
{
    const std::string folder = folder_prefix(place);
    std::string temporary = folder + "." + place.substr(folder.size()) + ".XXXXXX";
    // The ending signals wait the few milliseconds of the write, so that an interrupted
    // run has removed or renamed its temporary file before it ends.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    const int fd = ::mkstemp(temporary.data());
    int error = fd < 0 ? errno : write_all(fd, bytes);
    if (error == 0) error = take_over_owner_and_mode(fd, place);
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        if (replace)
            error = ::rename(temporary.c_str(), place.c_str()) == 0 ? 0 : errno;
        else
            error = rename_without_replacing(temporary, place);
    }
    if (fd >= 0 && error != 0) ::unlink(temporary.c_str());
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

std::string reason(int error) { return error == 0 ? "" : std::strerror(error); }
} // namespace

std::string write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace)
{
    if (struct stat named{}; ::lstat(path.c_str(), &named) != 0)
        return reason(errno != ENOENT ? errno : write_beside_and_rename(path, bytes, false));
    if (struct stat target{}; ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return reason(EISDIR);
    if (!replace) return reason(EEXIST);
    const std::string place = place_of(path);
    const OutputPlan plan = plan_output(look_at_file(place));
    switch (plan.way) {
    case WriteWay::refuse: return plan.refusal;
    case WriteWay::replace: return reason(write_beside_and_rename(place, bytes, true));
    case WriteWay::in_place: return reason(write_into(place, bytes, true));
    case WriteWay::straight_through: return reason(write_into(place, bytes, false));
    case WriteWay::standard_output: break; // "-" is a file's name here
    }
    return reason(EINVAL);
}
