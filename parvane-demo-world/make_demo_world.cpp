// Writes the demo save-state to a file, for people without a save of their own.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "parvane-demo-world/demo_world.h"

// Takes exactly one argument, the output path, and writes the demo save-state bytes straight into
// it, truncating any file already there. The stream is checked again after close so that a failed
// write or flush is reported. Exit status is 2 for a wrong argument count, 1 when the file cannot
// be opened or written, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_demo_world <output-file>\n";
        return 2;
    }
    const char* path = argv[1];
    const std::vector<std::uint8_t> bytes = make_demo_save_state();

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "make_demo_world: cannot open " << path << ": " << std::strerror(errno) << "\n";
        return 1;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "make_demo_world: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
