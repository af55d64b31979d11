// Writes the fuzzers' first inputs into a folder: for the save state, the demo world and
// small states cut at every block; for the terminal keys, streams of every kind of key
// in reads of awkward lengths. Made at each run, never kept with the sources.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "parvane-demo-world/demo_world.h"
#include "tests/save_state_fixture.h"

namespace {
void write_seed(const std::filesystem::path& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    write_file(folder / name, bytes);
}

void save_state_seeds(const std::filesystem::path& folder)
{
    write_seed(folder, "demo-world", make_demo_save_state());
    SaveState painted;
    for (int t = 0; t < 256; ++t) painted.fill_tile(t, static_cast<std::uint8_t>(255 - t));
    for (int n = 0; n < 256; ++n) painted.colours.push_back(static_cast<std::uint16_t>(n * 0x0421 + n));
    for (int row = 0; row < 102; ++row)
        for (int col = 0; col < 512; col += 3) painted.set_cell(row, col, static_cast<std::uint8_t>(row + col));
    write_seed(folder, "painted", painted.bytes());
    // Files that end inside each block, and one past the end.
    const std::size_t lengths[] = {
        0, 1, colour_offset + 101, map_offset + 4097, vram_offset + 9001, full_save_state_bytes + 64};
    for (std::size_t length : lengths) {
        SaveState cut = painted;
        cut.length = length;
        write_seed(folder, "cut-" + std::to_string(length), cut.bytes());
    }
}

void terminal_key_seeds(const std::filesystem::path& folder)
{
    // Settings byte, read lengths, stream (see terminal_keys_fuzzer.cpp).
    const std::string streams[] = {
        std::string("\x03\x01\x02\x05") + "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA\x1bOH",
        std::string("\x02\x07\x03") + "\x1b[5~\x1b[6~\x1b[1;5A\x1b[15~\x1b[24~",
        std::string("\x81\x04") + "x\x1b \x1b\x1b[[A\x1b[99~q",
        std::string("\x01\x01") + "\x1b[" + std::string(40, '1') + "~",
        std::string("\x00", 1) + "plain keys\r\n",
    };
    int n = 0;
    for (const std::string& stream : streams)
        write_seed(folder, "keys-" + std::to_string(n++), {stream.begin(), stream.end()});
    std::string flood("\x01\xff");
    for (int i = 0; i < 86; ++i) flood += "\x1b[A";
    write_seed(folder, "flood", {flood.begin(), flood.end()});
}
} // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "save_state" && kind != "terminal_keys") {
        std::cerr << "usage: make_fuzz_seeds save_state|terminal_keys FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    if (kind == "save_state")
        save_state_seeds(folder);
    else
        terminal_key_seeds(folder);
    return 0;
}
