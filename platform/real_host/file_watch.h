#pragma once
// The followed save state, watched with inotify on its folder (and, for a symbolic link,
// on the folder of the file it points to), so that a file written in place, replaced by
// a rename, or deleted and made again is followed by its name.
#include <string>

#include "platform/host.h"

// Starts the watch; without inotify the file is simply not followed.
void file_watch_start(const std::string& path);
// The descriptor to wait on for news of the file; -1 when nothing is followed.
int file_watch_fd();
// Gathers the events that have come, without waiting.
void file_watch_read();
// The news gathered so far, still kept.
FileNews file_watch_pending();
// The news gathered so far; the watch starts gathering afresh.
FileNews file_watch_take();
