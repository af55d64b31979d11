#pragma once
// Read-only, unbuffered access to the save-state file: at most one file is open at a
// time, and nothing here can create or change a file.
#include <cstddef>
#include <cstdint>
#include <string>

using FileHandle = int;

// Opens a file for reading; returns 0, or the platform's error code (never 0).
int file_open(const std::string& name, FileHandle& file);
// Closes the file; returns 0, or the platform's error code.
int file_close(FileHandle file);

// Positions the file; a position at or past the end is allowed.
void file_seek(FileHandle file, std::int32_t offset);
// One read request straight into memory; whatever is not delivered stays as it was.
void file_read(FileHandle file, std::uint8_t* into, std::size_t count);

// Reads from the start of the file until count bytes, its end or a failure; returns the
// bytes delivered, and in error the failure's code, 0 when the file simply ended.
std::size_t file_read_from_start(FileHandle file, std::uint8_t* into, std::size_t count, int& error);

// The size of an open regular file; -1 for anything else, a pipe or a device, whose size
// says nothing of what a read delivers.
std::int64_t file_regular_size(FileHandle file);

// Closes the open file, if there is one, on the way out of the program.
void close_open_file();
