#pragma once
// A program replacing another user's file as the unprivileged user, who belongs to the
// file's group: the shared check of every program that replaces its outputs.
#include <string>
#include <vector>

// For each case, makes `name` in the current folder (root's folder, open to everyone),
// owned by another user, and runs the program with the arguments as the unprivileged
// user with one supplementary group. The file left must hold `content`, belong to that
// user, keep its group where the user belongs to it, and with the group its set-group-ID
// bit. Needs root.
void expect_shared_group_kept(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& name, const std::string& content);
