/*
 * Builds save-state files from a few fields and runs the program's start-up and main loop against
 * a test host inside a throwaway current directory. Tests fill a SaveState, write its bytes() to
 * som.zs4 inside a TemporaryDirectory, then call run_start_up before run_main_loop. run_main_loop
 * ends the run on a HostIdle throw.
 */
#include "tests/save_state_fixture.h"

#include <cstdlib>
#include <fstream>

#include "core/main_loop.h"
#include "core/start_up.h"

SaveState& SaveState::fill_tile(int t, std::uint8_t colour)
{
    if (vram.size() < 32768) vram.resize(32768);
    // Each tile takes 128 bytes: 64 two-byte pixels with the colour in the second byte, so tile 9
    // spans bytes 1152 to 1279.
    for (int p = 0; p < 64; ++p) vram[128 * t + 2 * p + 1] = colour;
    return *this;
}

SaveState& SaveState::set_cell(int row, int col, std::uint8_t tile)
{
    if (map.size() < 512 * 102) map.resize(512 * 102);
    map[512 * row + col] = tile;
    return *this;
}

std::vector<std::uint8_t> SaveState::bytes() const
{
    // The file is built at full size so every offset is in range, then cut to length to make short
    // files.
    std::vector<std::uint8_t> file(std::max(length, full_save_state_bytes));
    for (std::size_t n = 0; n < colours.size(); ++n) {
        // Each colour word is stored low byte first.
        file[colour_offset + 2 * n] = static_cast<std::uint8_t>(colours[n]);
        file[colour_offset + 2 * n + 1] = static_cast<std::uint8_t>(colours[n] >> 8);
    }
    std::copy(map.begin(), map.end(), file.begin() + map_offset);
    std::copy(vram.begin(), vram.end(), file.begin() + vram_offset);
    file.resize(length);
    return file;
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "parvane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // Gives the owner access back so remove_all can enter folders a test made unreadable; errors
    // are ignored.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void run_start_up(const SaveStateLayout& layout)
{
    reset_test_host();
    test_host.keys = {keys::nothing, Key("x")};
    start_up({}, layout);
}

void run_main_loop(std::deque<Key> keys)
{
    test_host.keys = std::move(keys);
    test_host.idle_polls = 20;
    try {
        main_loop();
    } catch (const HostIdle&) {}
}
