#pragma once
// What the command tests of parvane-export share: a folder with a save state, and looks
// at what the run left in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "tests/program_run.h"
#include "tests/save_state_fixture.h"

inline const std::string export_program = PARVANE_EXPORT_PATH;
inline const std::string usage_hint = "Try 'parvane-export --help' for more information.\n";

// Every name under the current folder, as "./name", hidden ones too.
std::set<std::string> folder_contents();
std::vector<std::uint8_t> file_bytes(const std::string& path);
std::string file_text(const std::string& path);
// The type bits of what is at the name, the name itself and not what a link leads to.
mode_t node_type(const std::string& path);
// A node made in the current folder (mknod), a socket bound at the name.
void make_node(const std::string& name, mode_t type, unsigned major, unsigned minor);
void make_socket(const std::string& name);
// The folder open to the unprivileged user, as the runs that drop to it need.
void open_folder_to_everyone(const std::string& folder = ".");

// Reads a FIFO in a thread of its own from the moment it is made. The end comes only when
// finish() is called, so a writer that never comes cannot hold the test.
class FifoReader {
public:
    explicit FifoReader(const std::string& path);
    ~FifoReader();
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    std::vector<std::uint8_t> finish();

private:
    int reading_ = -1, keeper_ = -1;
    std::vector<std::uint8_t> bytes_;
    std::thread thread_;
};

class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override;
    // The pictures as a plain run writes them to regular files, kept outside the folder.
    static std::vector<std::uint8_t> reference(const std::string& option);
    TemporaryDirectory directory;
};
