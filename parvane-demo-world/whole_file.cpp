#include "parvane-demo-world/whole_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A device or FIFO stands for something else than a file to replace: the bytes go into it.
int write_into(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = write_all(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// Renames only when nothing is at the target yet; a file system that cannot promise
// that is asked once more just before an ordinary rename.
int rename_without_replacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (struct stat info {}; ::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int write_beside_and_rename(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace,
                            mode_t mode)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temporary = folder + "." + base + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;
    int error = ::fchmod(fd, mode) == 0 ? write_all(fd, bytes) : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) {
        if (replace) error = ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
        else error = rename_without_replacing(temporary, path);
    }
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// mkstemp makes the file for its owner alone; a new save state gets the usual permissions.
mode_t new_file_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace)
{
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        if (errno != ENOENT) return errno;
        return write_beside_and_rename(path, bytes, false, new_file_mode());
    }
    struct stat target {};
    const bool resolves = ::stat(path.c_str(), &target) == 0;
    if (resolves && S_ISDIR(target.st_mode)) return EISDIR;
    if (!replace) return EEXIST;
    if (!resolves) return errno;
    if (!S_ISREG(target.st_mode)) return write_into(path, bytes);
    if (!S_ISLNK(named.st_mode)) return write_beside_and_rename(path, bytes, true, target.st_mode & 07777);
    char* const resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return errno;
    const std::string file = resolved;
    std::free(resolved);
    return write_beside_and_rename(file, bytes, true, target.st_mode & 07777);
}
} // namespace

int write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace)
{
    // The ending signals wait the few milliseconds of the write, so that an interrupted
    // run has removed or renamed its temporary file before it ends.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    const int error = write_file(path, bytes, replace);
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return error;
}
