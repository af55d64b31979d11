#pragma once
// Which errors from the window system mean that our window is gone: a host-free rule,
// so it is tested without a display. The codes are the X protocol's own numbers.
#include <cstdint>

inline constexpr int x_bad_window = 3;
inline constexpr int x_bad_drawable = 9;

// An error about our window's id that says the window, or the drawable it is, no longer
// exists. Whichever request met it first (a query or a drawing) decides which of the two.
bool window_gone_error(std::uint64_t resource_id, int error_code, std::uint64_t our_window);
