#include "output_rule/output_files.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "output_rule/replacement.h"
#include "output_rule/write_whole.h"

namespace {
// What a signal handler may read: fixed buffers, each marked in use only once its name is complete.
constexpr std::size_t name_capacity = 4096;
char pending_names[max_pending_outputs][name_capacity];
volatile std::sig_atomic_t pending_in_use[max_pending_outputs];

// Short whatever the target's name, so a name near the longest allowed still has one.
std::string temporary_pattern = ".parvane-XXXXXX";

// The line each ending signal leaves, made before any handler can run: a handler may not format.
char signal_lines[NSIG][128];

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP, which
// cannot be caught, and SIGXFSZ, which is ignored instead.
std::vector<int> ending_signals()
{
    std::vector<int> numbers{SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                             SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS};
    for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) numbers.push_back(real_time);
    return numbers;
}

void set_signal_line(const char* program, int signal_number)
{
    char real_time[16];
    const char* name = sigabbrev_np(signal_number);
    const char* words = sigdescr_np(signal_number);
    if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) {
        std::snprintf(real_time, sizeof real_time, "RTMIN+%d", signal_number - SIGRTMIN);
        name = real_time;
        words = "Real-time signal";
    }
    std::snprintf(signal_lines[signal_number], sizeof signal_lines[signal_number], "%s: %s (SIG%s)\n", program,
                  words ? words : "Unknown signal", name ? name : "?");
}

// Only async-signal-safe calls: unlink, write, signal, raise.
extern "C" void remove_temporaries_and_die(int signal_number)
{
    for (int slot = 0; slot < max_pending_outputs; ++slot)
        if (pending_in_use[slot]) ::unlink(pending_names[slot]);
    write_whole(STDERR_FILENO, signal_lines[signal_number], std::strlen(signal_lines[signal_number]));
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

int take_slot(const std::string& name)
{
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

int begin_temporary(PendingOutput& output)
{
    std::string name = folder_prefix(output.place) + temporary_pattern;
    // The signals wait while the name is taken, so a temporary file never goes unrecorded.
    sigset_t all, previous;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &previous);
    output.fd = ::mkstemp(name.data());
    int error = output.fd < 0 ? errno : 0;
    if (output.fd >= 0) {
        output.temporary = name;
        output.slot = take_slot(name);
        if (output.slot < 0) error = ENAMETOOLONG;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    // A missing folder is reason enough; in a folder that is there, the step is named.
    std::string folder = folder_prefix(output.place);
    folder = folder.empty() ? "." : folder.size() == 1 ? folder : folder.substr(0, folder.size() - 1);
    if (struct stat info{}; output.fd < 0 && ::stat(folder.c_str(), &info) == 0)
        output.failed_step = "cannot make a temporary file in " + folder;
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

int rename_into_place(const PendingOutput& output)
{
    if (!output.replace_existing) return rename_without_replacing(output.temporary, output.place);
    return ::rename(output.temporary.c_str(), output.place.c_str()) == 0 ? 0 : errno;
}

int open_existing(PendingOutput& output)
{
    // Not truncated here: a file written in place keeps its bytes until its picture is ready.
    output.fd = ::open(output.place.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    return output.fd < 0 ? errno : 0;
}
} // namespace

void remove_temporaries_on_ending_signals(const char* program)
{
    temporary_pattern = std::string(".") + program + "-XXXXXX";
    struct sigaction action {};
    action.sa_handler = remove_temporaries_and_die;
    sigfillset(&action.sa_mask);
    for (int signal_number : ending_signals()) {
        set_signal_line(program, signal_number);
        struct sigaction before {};
        const bool ignored = ::sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN;
        if (!ignored) ::sigaction(signal_number, &action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

int begin_output(const std::string& path, PendingOutput& output)
{
    output = PendingOutput{};
    output.path = path;
    // "-" is no name in the folder, so a link called "-" there changes nothing.
    output.place = path == standard_output_name ? path : place_of(path);
    const TargetFacts facts = look_at_target(output.place);
    const OutputPlan plan = plan_output(facts);
    output.way = plan.way;
    output.refusal = plan.refusal;
    int error = 0;
    switch (plan.way) {
    case WriteWay::refuse: error = S_ISDIR(facts.mode) ? EISDIR : EINVAL; break;
    case WriteWay::replace: error = begin_temporary(output); break;
    case WriteWay::in_place:
    case WriteWay::straight_through: error = open_existing(output); break;
    case WriteWay::standard_output: output.fd = STDOUT_FILENO; break;
    }
    if (error == 0 && !(output.file = open_write_stream(output.fd, plan.way == WriteWay::standard_output)))
        error = errno;
    if (error != 0) abandon_output(output);
    return error;
}

int check_replaceable(const PendingOutput& output)
{
    if (output.way != WriteWay::replace) return 0;
    const TargetFacts facts = look_at_target(output.place);
    if (facts.exists && S_ISDIR(facts.mode)) return EISDIR;
    if (!may_replace(facts)) return facts.folder_writable ? EPERM : EACCES;
    return 0;
}

int finish_output(PendingOutput& output)
{
    errno = 0;
    const bool written = std::fflush(output.file) == 0 && !std::ferror(output.file);
    int error = written ? 0 : (errno != 0 ? errno : EIO);
    // Given only once the bytes are in: a write by a user without the power to keep them
    // clears the set-ID bits.
    if (error == 0 && output.way == WriteWay::replace) error = take_over_owner_and_mode(output.fd, output.place);
    // A file written in place loses what lay past the new picture.
    if (error == 0 && output.way == WriteWay::in_place) {
        const off_t end = ::lseek(output.fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(output.fd, end) != 0) error = errno;
    }
    if (std::fclose(output.file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    output.file = nullptr;
    output.fd = -1;
    if (error == 0 && output.way == WriteWay::replace) error = rename_into_place(output);
    if (error != 0) {
        abandon_output(output);
        return error;
    }
    release_slot(output);
    output.temporary.clear();
    return 0;
}

void abandon_output(PendingOutput& output)
{
    if (output.file)
        std::fclose(output.file);
    else if (output.fd >= 0 && output.way != WriteWay::standard_output)
        ::close(output.fd);
    output.file = nullptr;
    output.fd = -1;
    if (!output.temporary.empty()) ::unlink(output.temporary.c_str());
    output.temporary.clear();
    release_slot(output);
}

bool is_same_file(const std::string& path, dev_t device, ino_t inode)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode;
}
