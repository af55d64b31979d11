#pragma once
#include <string>
#include <string_view>

// "Parvane - " and the save state's name without its folder.
std::string window_title(std::string_view state_path);
