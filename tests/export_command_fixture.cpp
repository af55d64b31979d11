/*
 * Helpers that the export command tests use to see what a run left behind, and the fixture that
 * seeds each test's folder. SetUp writes the patterned save state as som.zs4 before every test.
 * reference runs the program once per process, in a separate temporary folder, and hands out its
 * pictures by option name.
 */
#include "tests/export_command_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tests/view_picture.h"

std::set<std::string> folder_contents()
{
    std::set<std::string> names;
    // Starting at "." makes every path read "./name", and the walk enters sub-folders, so a file
    // left in one shows up too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) names.insert(entry.path().string());
    return names;
}

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened gives an empty result, not an error.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void open_folder_to_everyone(const std::string& folder)
{
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

void ExportCommand::SetUp() { write_file("som.zs4", patterned_save_state().bytes()); }

std::vector<std::uint8_t> ExportCommand::reference(const std::string& option)
{
    // Filled by the first call only and then shared by every later test, so the program runs once
    // for all four pictures.
    static std::map<std::string, std::vector<std::uint8_t>> pictures;
    if (pictures.empty()) {
        TemporaryDirectory elsewhere;
        write_file("som.zs4", patterned_save_state().bytes());
        const ProgramRun run =
            run_program(export_program, {"-q", "-o", "m", "--tiles", "t", "--palette", "p", "--overview", "o"});
        if (run.status != 0) throw std::runtime_error("the reference run failed: " + run.err);
        for (const char* name : {"m", "t", "p", "o"}) pictures[name] = file_bytes(name);
    }
    const std::map<std::string, std::string> names{
        {"-o", "m"}, {"--tiles", "t"}, {"--palette", "p"}, {"--overview", "o"}};
    // An option other than the four listed makes at throw std::out_of_range.
    return pictures.at(names.at(option));
}
