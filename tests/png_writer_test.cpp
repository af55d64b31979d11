#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "parvane-export/png_writer.h"

namespace {
// A write that fails is reported with the system's reason, not libpng's "Write Error".
TEST(PngWriter, AFailedWriteGivesTheSystemsReason)
{
    const IndexedPicture picture{512, 102, std::vector<std::uint8_t>(512 * 102, 7)};
    struct Case {
        const char* path;
        const char* mode;
        std::string reason;
    };
    for (const Case& c : {Case{"/dev/full", "wb", "No space left on device"}, {"/dev/null", "rb", "Bad file descriptor"}}) {
        if (!std::filesystem::exists(c.path)) GTEST_SKIP() << c.path << " is missing";
        std::FILE* file = std::fopen(c.path, c.mode);
        ASSERT_NE(file, nullptr);
        // Unbuffered, so the failure meets libpng's own write rather than the final close.
        std::setvbuf(file, nullptr, _IONBF, 0);
        EXPECT_EQ(write_indexed_png(file, picture, PngPalette{}, 2), c.reason) << c.path;
        std::fclose(file);
    }
}
} // namespace
