#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "parvane-export/png_writer.h"
#include "tests/save_state_fixture.h"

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
    // The system's nodes are made again in a folder of the test's own.
    TemporaryDirectory directory;
    ASSERT_EQ(::mknod("full", S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(::mknod("null", S_IFCHR | 0666, makedev(1, 3)), 0);
    for (const Case& c : {Case{"full", "wb", "No space left on device"}, {"null", "rb", "Bad file descriptor"}}) {
        std::FILE* file = std::fopen(c.path, c.mode);
        ASSERT_NE(file, nullptr);
        // Unbuffered, so the failure meets libpng's own write rather than the final close.
        std::setvbuf(file, nullptr, _IONBF, 0);
        EXPECT_EQ(write_indexed_png(file, picture, PngPalette{}, 2), c.reason) << c.path;
        std::fclose(file);
    }
}
} // namespace
