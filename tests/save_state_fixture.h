#pragma once
// Save-state files stated in a few lines, written into a fresh temporary directory.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "import/save_state_layout.h"
#include "tests/test_host.h"

inline constexpr std::size_t full_save_state_bytes = 199699;
inline constexpr std::size_t colour_offset = 0x618;
inline constexpr std::size_t map_offset = 0x10C13;
inline constexpr std::size_t vram_offset = 0x20C13;

struct SaveState {
    std::vector<std::uint16_t> colours; // colour word n at its place, from word 0
    std::vector<std::uint8_t> map;      // map block bytes from byte 0
    std::vector<std::uint8_t> vram;     // video memory bytes from byte 0
    std::size_t length = full_save_state_bytes;

    // Video memory holding tile t with every pixel of the given colour.
    SaveState& fill_tile(int t, std::uint8_t colour);
    SaveState& set_cell(int row, int col, std::uint8_t tile);
    std::vector<std::uint8_t> bytes() const;
};

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Makes a fresh temporary directory the current one for the life of the object.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A fresh test host and the whole start-up, its first key given; throws ProgramEnded
// if the start-up ends the run. The layout is the one a command line would choose.
void run_start_up(const SaveStateLayout& layout = {});
// Runs the main loop over the keys until the script runs dry.
void run_main_loop(std::deque<Key> keys);
