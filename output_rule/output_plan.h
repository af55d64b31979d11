#pragma once
// How an output is written, decided from what is at its name: a new or replaceable file
// through a temporary file and a rename, a file that cannot be replaced in place, a FIFO
// or a character device straight through, anything else refused before a byte is written.
#include <string>
#include <sys/types.h>

// The name that stands for standard output.
inline constexpr const char* standard_output_name = "-";

struct TargetFacts {
    bool standard_output = false; // the name is "-"
    bool terminal = false;        // for standard output: it is a terminal
    bool exists = false;
    mode_t mode = 0; // what is at the name, through links
    uid_t owner = 0;
    uid_t user = 0;               // the effective user of the run
    bool folder_writable = false; // names may be made and removed in its folder
    bool folder_sticky = false;
    uid_t folder_owner = 0;
};

enum class WriteWay { replace, in_place, straight_through, standard_output, refuse };

struct OutputPlan {
    WriteWay way = WriteWay::replace;
    std::string refusal; // for refuse: the reason, in one line
    bool operator==(const OutputPlan&) const = default;
};

OutputPlan plan_output(const TargetFacts& facts);

// Whether a rename over the existing name would be allowed: a writable folder, and in a
// sticky folder a file of the user's own or a folder of the user's own.
bool may_replace(const TargetFacts& facts);

// What is at the name, from the file system; "-" is a name like any other.
TargetFacts look_at_file(const std::string& path);
// The same for an output that may be standard output: the name "-" needs no look.
TargetFacts look_at_target(const std::string& path);
