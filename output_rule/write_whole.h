#pragma once
// Writes that finish: a short write is continued and an interrupted one is tried again,
// so a signal that does not end the run never cuts an output.
#include <cstddef>
#include <cstdio>

// Writes every byte; returns 0 or the error code (errno) of the write that failed.
int write_whole(int fd, const void* bytes, std::size_t count);

// A stream whose every write goes through write_whole; fclose closes the descriptor
// unless keep_open is set (standard output stays open for the check at exit).
// Returns null with errno set when the stream cannot be made.
std::FILE* open_write_stream(int fd, bool keep_open);
