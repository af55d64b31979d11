#pragma once
// What the command tests of parvane-export share: a folder with a save state, and looks
// at what the run left in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/program_run.h"
#include "tests/save_state_fixture.h"
#include "tests/special_files.h"

inline const std::string export_program = PARVANE_EXPORT_PATH;
inline const std::string usage_hint = "parvane-export: Try 'parvane-export --help' for more information.\n";

// Every name under the current folder, as "./name", hidden ones too.
std::set<std::string> folder_contents();
std::vector<std::uint8_t> file_bytes(const std::string& path);
std::string file_text(const std::string& path);
// The folder open to the unprivileged user, as the runs that drop to it need.
void open_folder_to_everyone(const std::string& folder = ".");

class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override;
    // The pictures as a plain run writes them to regular files, kept outside the folder.
    static std::vector<std::uint8_t> reference(const std::string& option);
    TemporaryDirectory directory;
};
