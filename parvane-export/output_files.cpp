/*
 * Writes each output to a temporary file beside its destination and renames it into place only
 * when it is fully written, so the path keeps either its old file or the complete new one.
 * begin_output makes the temporary with mkstemp, records its name in a slot and opens a stream on
 * it. finish_output flushes, closes and renames, and abandon_output closes and removes. A signal
 * handler shares the slot tables: it unlinks every recorded name and then re-raises the signal
 * with its default action.
 */
#include "parvane-export/output_files.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What a signal handler may read: fixed buffers, each marked in use only once its name is complete.
constexpr std::size_t name_capacity = 4096;
// These are fixed arrays with no allocation, so the handler can read them at any moment.
char pending_names[max_pending_outputs][name_capacity];
volatile std::sig_atomic_t pending_in_use[max_pending_outputs];

// The handler calls only unlink, signal and raise. Restoring the default action before raising
// ends the run as the signal would have.
extern "C" void remove_temporaries_and_die(int signal_number)
{
    for (int slot = 0; slot < max_pending_outputs; ++slot)
        if (pending_in_use[slot]) ::unlink(pending_names[slot]);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

int take_slot(const std::string& name)
{
    // The name and its terminator must fit the buffer. A longer name gets -1, which begin_output
    // reports as ENAMETOOLONG.
    if (name.size() >= name_capacity) return -1;
    for (int slot = 0; slot < max_pending_outputs; ++slot)
        if (!pending_in_use[slot]) {
            std::memcpy(pending_names[slot], name.c_str(), name.size() + 1);
            pending_in_use[slot] = 1;
            return slot;
        }
    return -1;
}

void release_slot(PendingOutput& output)
{
    if (output.slot >= 0) pending_in_use[output.slot] = 0;
    output.slot = -1;
}

// mkstemp makes the file for its owner alone; a picture gets the usual permissions.
mode_t file_mode()
{
    // umask can only be read by setting it, so the old mask is put back at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

void remove_temporaries_on_interrupt()
{
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_die;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        // Each of the three signals is blocked while the handler runs, so a second signal cannot
        // interrupt the unlinking.
        sigaddset(&action.sa_mask, signal_number);
        ::sigaction(signal_number, &action, nullptr);
    }
}

int begin_output(const std::string& path, PendingOutput& output)
{
    output = PendingOutput{};
    output.path = path;
    // A folder in the way would only be found at the rename, after other outputs were renamed.
    if (struct stat info {}; ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return EISDIR;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "out/map.png" the template is "out/.map.png.XXXXXX". It sits in the same folder so that
    // the rename stays on one filesystem.
    std::string name = folder + "." + base + ".XXXXXX";

    // The signals wait while the name is taken, so a temporary file never goes unrecorded.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal_number);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    // mkstemp replaces the Xs in place through name.data(), so name afterwards holds the real file
    // name.
    const int fd = ::mkstemp(name.data());
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        output.temporary = name;
        output.slot = take_slot(name);
        // The temporary is already recorded in output.temporary, so abandon_output removes it even
        // when no slot was free.
        if (output.slot < 0) error = ENAMETOOLONG;
        else if (::fchmod(fd, file_mode()) != 0) error = errno;
        else if (!(output.file = ::fdopen(fd, "wb"))) error = errno;
        // Once fdopen succeeds, the stream owns the descriptor, so the descriptor is closed
        // directly only when there is no stream.
        if (error != 0 && !output.file) ::close(fd);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (error != 0) abandon_output(output);
    return error;
}

int finish_output(PendingOutput& output)
{
    // ferror also catches a failed earlier write that this flush would not report.
    const bool written = std::fflush(output.file) == 0 && !std::ferror(output.file);
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    if (std::fclose(output.file) != 0 && error == 0) error = errno;
    output.file = nullptr;
    // The rename happens only when everything before it succeeded; on any failure abandon_output
    // removes the temporary.
    if (error == 0 && ::rename(output.temporary.c_str(), output.path.c_str()) != 0) error = errno;
    if (error != 0) {
        abandon_output(output);
        return error;
    }
    // After the rename, the temporary's name is the finished file, so the slot is freed and the
    // name cleared, and nothing can unlink the finished file later.
    release_slot(output);
    output.temporary.clear();
    return 0;
}

void abandon_output(PendingOutput& output)
{
    if (output.file) std::fclose(output.file);
    output.file = nullptr;
    if (!output.temporary.empty()) ::unlink(output.temporary.c_str());
    output.temporary.clear();
    release_slot(output);
}

bool is_same_file(const std::string& path, dev_t device, ino_t inode)
{
    struct stat info {};
    // stat follows links, so a link to the given file also matches by device and inode.
    return ::stat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}
