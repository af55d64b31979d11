#pragma once
// The save state for the export: proved readable in the export's own words, then loaded
// by the viewer's own start-up steps.
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "import/save_state_layout.h"

struct StateFile {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size_bytes = 0;
    // For a state that is no regular file (a pipe, a device): the name of an in-memory
    // copy of what was read from it, once and in order, which the loaders read instead.
    std::string copy_name;
};

// The most read from a state that is no regular file, unless the layout names bytes
// further on; the usual blocks lie well within it.
inline constexpr std::int64_t max_streamed_state_bytes = 4 << 20;

// Opens the file as the loaders do and notes what it is; a state that is no regular file
// is read into memory here, as far as the layout needs. Returns 0 or the error code.
int examine_state(const std::string& path, StateFile& state, const SaveStateLayout& layout = {});

// Everything the viewer has before its first picture, from the file at path. Its status
// lines go to the in-memory screen only.
void load_state_for_export(const std::string& path, const SaveStateLayout& layout = {});
// The same from what examine_state found: the in-memory copy when there is one.
void load_state_for_export(const std::string& path, const StateFile& state, const SaveStateLayout& layout = {});

// The bytes of the colour memory, the map and the video memory that a file of this size
// does not hold, and that are read as 0. Needs the layout chosen (load_state_for_export).
std::int64_t missing_state_bytes(std::int64_t file_bytes);
