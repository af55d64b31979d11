/*
 * Tells whether an X error report means our own window is gone.
 */
#include "platform/x_error_rule.h"

bool window_gone_error(std::uint64_t resource_id, int error_code, std::uint64_t our_window)
{
    return resource_id == our_window && (error_code == x_bad_window || error_code == x_bad_drawable);
}
