#pragma once
// Where the blocks lie in the save-state file, and the check that it can be opened.
#include <cstdint>
#include <string>

#include "platform/file_io.h"

struct SourceRef {
    std::string name;
    std::int32_t offset = 0;
};

extern SourceRef map_source;
extern SourceRef vram_source;
extern std::int16_t open_error_code;

// Names the file, at the offsets of save_state_layout.
void init_sources(const std::string& name = "som.zs4");
// Returns only when the file can be opened for reading; otherwise says so and ends the run.
void check_source(const std::string& name);
// Opens a file that has just been proved readable; a failure now ends the run with a report.
FileHandle file_open_or_fail(const std::string& name);
