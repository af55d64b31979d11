/*
 * Measures a save state against the current layout to find how many bytes it lacks, and words that
 * count for the person.
 */
#include "import/short_state.h"

#include "import/save_state_layout.h"
#include "platform/file_io.h"

std::int64_t state_bytes_short(const std::string& name)
{
    FileHandle file = -1;
    if (file_open(name, file) != 0) return 0;
    const std::int64_t size = file_regular_size(file);
    file_close(file);
    // A negative size comes from something other than a regular file, so it counts as nothing
    // short.
    return size < 0 ? 0 : bytes_short(save_state_layout, size);
}

std::string short_state_words(std::int64_t missing)
{
    return std::to_string(missing) + " bytes short of a save state; the rest shows as colour 0";
}
