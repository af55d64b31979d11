#pragma once
// Where the blocks lie in the save-state file, and the check that it can be opened.
#include <cstdint>
#include <string>

struct SourceRef {
    std::string name;
    std::int32_t offset = 0;
};

extern SourceRef map_source;
extern SourceRef vram_source;
extern std::int16_t open_error_code;

void init_sources();
// Returns only when the file can be opened for reading; otherwise says so and ends the run.
void check_source(const std::string& name);
