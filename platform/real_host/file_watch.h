#pragma once
// The followed save state, watched with inotify by its name (followed_file.h has the
// rules): the file itself for its writers, and every folder that leads to it, and to a
// link's target, for the names in them; so that a file written in place, replaced by a
// rename, deleted and made again, or a folder on the way made anew is followed by its
// name, and other files in the folder send nothing. When following cannot start or
// stops, standard error says so once and the news says it stopped.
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
