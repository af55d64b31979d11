#pragma once
// What the viewer does with a save state it has read again, by how the read went and what
// happened to the file meanwhile. Host-free, so every case is tested without files.
#include <string_view>

#include "import/state_read.h"
#include "platform/host.h"

enum class ReloadStep {
    show,            // the state is whole and nobody wrote meanwhile
    read_again,      // a newer state was finished while this one was read
    wait_for_writer, // a writer began meanwhile; its finish brings the next read
    keep_and_say,    // the file is missing, unreadable or short: keep the picture
};

ReloadStep after_read(StateRead read, FileNews during_read);

// Whether news of the file calls for a read: a writer finished, or the permissions or
// times of a file whose last read was refused changed, so it may be readable now.
bool read_due(FileNews news, bool last_read_refused);

// The status note for a state not taken: it fits the note's 24 columns beside the readout.
std::string_view kept_message(StateRead read);

// The status note when the file can no longer be followed.
inline constexpr std::string_view following_stopped_note = "Saves no longer followed";
