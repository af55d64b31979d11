#include "tests/program_run.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t nobody = 65534;

// The captured streams live outside the current folder, whose contents the tests check.
std::string capture_file()
{
    std::string name = (std::filesystem::temp_directory_path() / "parvane-run-XXXXXX").string();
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
} // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments, bool as_nobody)
{
    const std::string out_name = capture_file(), err_name = capture_file();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(out_name.c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(err_name.c_str(), O_WRONLY | O_TRUNC);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        if (as_nobody && ::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    int wait_status = 0;
    if (child > 0 && ::waitpid(child, &wait_status, 0) == child)
        run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    run.out = take_text(out_name);
    run.err = take_text(err_name);
    return run;
}
