/*
 * Writes a file whole or not at all through the shared output code. begin_whole_file checks the
 * name and opens a PendingOutput, and finish_whole_file then writes the bytes into it and puts it
 * in place, so they must be called in that order. Each returns an empty string on success or a
 * one-line reason.
 */
#include "parvane-demo-world/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "output_rule/output_plan.h"

namespace {
std::string reason(int error) { return error == 0 ? "" : std::strerror(error); }

// Without leave to replace, only a name with nothing at it, not even a dangling link, is written.
int refusal_without_replace(const std::string& path)
{
    struct stat named {};
    // lstat does not follow a link, so a dangling link still counts as something at the name; only
    // ENOENT means the name is free, and any other error is passed on.
    if (::lstat(path.c_str(), &named) != 0) return errno == ENOENT ? 0 : errno;
    // stat follows a link, so a link to a folder is refused as a folder rather than as an existing
    // file.
    if (struct stat target{}; ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return EISDIR;
    return EEXIST;
}
} // namespace

std::string begin_whole_file(const std::string& path, bool replace, PendingOutput& output)
{
    if (path != standard_output_name && !replace)
        if (const int error = refusal_without_replace(path); error != 0) return reason(error);
    if (const int error = begin_output(path, output); error != 0) {
        // A refusal worded by begin_output is returned as it is, in place of errno's text.
        if (!output.refusal.empty()) return output.refusal;
        return (output.failed_step.empty() ? "" : output.failed_step + ": ") + reason(error);
    }
    output.replace_existing = replace;
    return "";
}

std::string finish_whole_file(PendingOutput& output, const std::vector<std::uint8_t>& bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), output.file) != bytes.size()) {
        // fwrite need not set errno on a short write, so EIO is reported when errno stayed zero.
        const int error = errno != 0 ? errno : EIO;
        abandon_output(output);
        return reason(error);
    }
    return reason(finish_output(output));
}
