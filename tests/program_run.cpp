/*
 * Runs a program under test as a child process, with its output and error streams captured in
 * temporary files and its input fed through a pipe. start_program forks the child, which redirects
 * its streams, resets signals and limits, may drop to nobody, and then execs. finish_program must
 * follow: it reaps the child and the feeder, then reads back both captures and deletes them.
 * program_has_ended polls without reaping, so finish_program can still collect the status
 * afterwards.
 */
#include "tests/program_run.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t nobody = 65534;

// The captured streams live outside the current folder, whose contents the tests check.
std::string capture_file()
{
    std::string name = (std::filesystem::temp_directory_path() / "parvane-run-XXXXXX").string();
    // mkstemp only makes the empty file; its descriptor is closed, and the child reopens the file
    // by name.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("cannot make a capture file");
    ::close(fd);
    return name;
}

std::string take_text(const std::string& name)
{
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(name);
    return text.str();
}

// A separate process feeds the input, so a child that never reads it cannot stall the test.
pid_t feed_input(const std::string& input, const int pipe_ends[2])
{
    const pid_t feeder = ::fork();
    if (feeder == 0) {
        ::close(pipe_ends[0]); // else a child that stops reading would never stop the feeder
        ::signal(SIGPIPE, SIG_DFL);
        for (std::size_t done = 0; done < input.size();) {
            const ssize_t n = ::write(pipe_ends[1], input.data() + done, input.size() - done);
            // Any failed or empty write ends the feeder.
            if (n <= 0) ::_exit(1);
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    return feeder;
}

// Runs only in the forked child and leaves with _exit, so the parent's stdio buffers and
// destructors never run twice. It exits 126 on a setup failure and 127 if execv returns.
[[noreturn]] void become_program(const std::string& program, const std::vector<std::string>& arguments,
                                 const RunSettings& settings, const StartedProgram& started, int input)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string& out_name = settings.output_path.empty() ? started.out_name : settings.output_path;
    // There is no O_CREAT, so a given output_path must already exist. Any failure to open or
    // redirect exits 126 before exec.
    const int out = ::open(out_name.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY);
    const int err = ::open(started.err_name.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0 || (input >= 0 && ::dup2(input, 0) < 0) || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
        ::_exit(126);
    // No core file is left in the folder by a signal that dumps one.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (settings.file_size_limit_bytes >= 0) {
        const auto limit = static_cast<rlim_t>(settings.file_size_limit_bytes);
        const rlimit size_limit{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size_limit);
    }
    // Ignored signals and the blocked mask both survive exec. So every signal goes back to default
    // first, and only the listed ones are ignored.
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) ::signal(signal_number, SIG_DFL);
    for (int signal_number : settings.ignored_signals) ::signal(signal_number, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The groups are set before the ids, because a process that has already become nobody can no
    // longer change them. Without root the program runs as the current user.
    if (settings.as_nobody && ::geteuid() == 0 &&
        (::setgroups(settings.groups.size(), settings.groups.data()) != 0 || ::setgid(nobody) != 0 ||
         ::setuid(nobody) != 0))
        ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}
} // namespace

StartedProgram start_program(const std::string& program, const std::vector<std::string>& arguments,
                             const RunSettings& settings)
{
    StartedProgram started;
    started.out_name = capture_file();
    started.err_name = capture_file();
    int input[2] = {-1, -1};
    // The pipe ends close on exec; only the child's dup2 onto descriptor 0 keeps one across it.
    // With no input, the child keeps the test's own input.
    if (!settings.input.empty() && ::pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    started.pid = ::fork();
    if (started.pid == 0) become_program(program, arguments, settings, started, input[0]);
    // The parent closes both ends after starting the feeder, so the child sees end of input once
    // the feeder is done.
    if (input[1] >= 0) {
        started.feeder = feed_input(settings.input, input);
        ::close(input[0]);
        ::close(input[1]);
    }
    return started;
}

bool program_has_ended(const StartedProgram& started)
{
    siginfo_t info{};
    // WNOWAIT leaves the child waitable. Under WNOHANG a running child leaves si_pid at 0, so the
    // pid check tells an ended child apart.
    return ::waitid(P_PID, static_cast<id_t>(started.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == started.pid;
}

ProgramRun finish_program(StartedProgram& started)
{
    ProgramRun run;
    int wait_status = 0;
    if (started.pid > 0 && ::waitpid(started.pid, &wait_status, 0) == started.pid)
        run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    if (started.feeder > 0) ::waitpid(started.feeder, nullptr, 0);
    run.out = take_text(started.out_name);
    run.err = take_text(started.err_name);
    // Clearing started leaves no pid or file names to be waited on or read twice.
    started = StartedProgram{};
    return run;
}

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const RunSettings& settings)
{
    StartedProgram started = start_program(program, arguments, settings);
    return finish_program(started);
}

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments, bool as_nobody)
{
    RunSettings settings;
    settings.as_nobody = as_nobody;
    return run_program(program, arguments, settings);
}
