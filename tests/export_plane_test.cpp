// The export of the console's plane against the viewer's own drawing of the same state.
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/scroll_model.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "render/overview.h"
#include "tests/map_in_file.h"
#include "tests/save_state_fixture.h"
#include "tests/view_picture.h"

namespace {
TEST(ExportPlane, TheMapIsTheViewersPictureEverywhere)
{
    TemporaryDirectory directory;
    // A state whose map is the console's plane at plane_in_file; loading and start-up both get
    // plane_layout.
    const std::vector<std::uint8_t> file = state_with_map(plane_in_file);
    write_file("som.zs4", file);
    reset_test_host();
    load_state_for_export("som.zs4", plane_layout());
    const IndexedPicture map = map_picture();
    const IndexedPicture overview = overview_picture();
    // The plane is 128 x 128 cells of 8 pixels, and the overview has one pixel per cell.
    ASSERT_EQ(map.width_px, 1024);
    ASSERT_EQ(map.height_px, 1024);
    ASSERT_EQ(overview.width_px, 128);
    ASSERT_EQ(overview.height_px, 128);
    // Each overview pixel is the TileColourTable colour of the tile in that cell of the file.
    for (int row = 0; row < 128; ++row)
        for (int col = 0; col < 128; ++col)
            ASSERT_EQ(overview.pixels[128 * row + col], TileColourTable[tile_of(file, plane_in_file, row, col)])
                << "overview cell " << col << "," << row;

    // The viewer paged over the whole plane; each of its pictures is the export's there.
    run_start_up(plane_layout());
    // Tops step by 24 to 96 and then 104 = 128 - 24; lefts step by 40 to 80 and then 88 = 128 -
    // 40, the last full screens.
    for (const int top : {0, 24, 48, 72, 96, 104})
        for (const int left : {0, 40, 80, 88}) {
            // page_move takes the offset from the current scroll, the main loop redraws, and the
            // asserts confirm where it landed.
            page_move(static_cast<std::int16_t>(top - scroll.top_row),
                      static_cast<std::int16_t>(left - scroll.left_col));
            run_main_loop({});
            ASSERT_EQ(scroll.top_row, top);
            ASSERT_EQ(scroll.left_col, left);
            const std::vector<std::uint8_t> view = screen_view();
            // Screen pixel x,y at cell top,left is pixel 8 * left + x in row 8 * top + y of the
            // 1024-wide map.
            for (int y = 0; y < 192; ++y)
                for (int x = 0; x < 320; ++x)
                    ASSERT_EQ(view[320 * y + x], map.pixels[1024 * (8 * top + y) + 8 * left + x])
                        << "at " << top << "," << left << ", pixel " << x << "," << y;
        }
    reset_test_host();
}
} // namespace
