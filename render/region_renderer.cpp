/*
 * Redraws a rectangle of view cells on the screen from the current scroll position. The requested
 * rows and columns are first clamped to the view. Any part lying above, below, left or right of
 * the map is then cleared to colour 0 and trimmed off, top and bottom before the sides. What
 * remains is drawn one of two ways: when the cell size differs from the tile width, rows are
 * copied from the prebuilt zoomed map picture; otherwise each cell's tile image is put from
 * MapBuffer with its cell marks applied.
 */
#include "render/region_renderer.h"

#include <algorithm>
#include <cstring>

#include "core/blocks.h"
#include "platform/display.h"
#include "platform/screen_memory.h"
#include "render/cell_marks.h"
#include "render/tile_image_cache.h"
#include "render/zoomed_map.h"

void render_region(Region region)
{
    const ViewGeometry& g = view_geometry;
    const std::int16_t T = scroll.top_row, L = scroll.left_col;
    const std::int16_t W = g.cell_size, H = g.cell_size;
    // A region with negative begins, or ends past the view, is cut to the view; for example
    // col_end 70 with view_cols 64 gives ce 64.
    std::int16_t rb = std::max<std::int16_t>(region.row_begin, 0);
    std::int16_t re = std::min(region.row_end, g.view_rows);
    std::int16_t cb = std::max<std::int16_t>(region.col_begin, 0);
    std::int16_t ce = std::min(region.col_end, g.view_cols);
    const auto x0 = static_cast<std::int16_t>(W * cb), x1 = static_cast<std::int16_t>(W * ce - 1);

    // Off-map margins go in one box each, top and bottom first; each narrows the region.
    if (std::int16_t a = static_cast<std::int16_t>(-T); a > rb) {
        // a counts the view rows above map row 0. It is capped at the view height, so a view lying
        // wholly above the map clears at most its own rows. Example: T = -3 and rb = 0 clear rows
        // 0..2 and leave rb at 3.
        a = std::min(a, g.view_rows);
        fill_box(x0, static_cast<std::int16_t>(H * rb), x1, static_cast<std::int16_t>(H * a - 1), 0);
        rb = a;
    }
    // b counts the view rows still on the map; rows from b down are past its end. Example:
    // map_rows 102, T 95 and view_rows 24 give b = 7, so rows 7..23 are cleared.
    if (std::int16_t b = static_cast<std::int16_t>(g.map_rows - T); b < re) {
        // A view starting below the map gives a negative b, which becomes 0 so that every row of
        // the region is cleared.
        b = std::max<std::int16_t>(b, 0);
        fill_box(x0, static_cast<std::int16_t>(H * b), x1, static_cast<std::int16_t>(H * re - 1), 0);
        re = b;
    }
    // The whole region lay above or below the map, so no column margin or tile is left to draw.
    if (re <= rb) return;
    // The side boxes span only the rows left after trimming, so they never overlap the top and
    // bottom boxes.
    const auto y0 = static_cast<std::int16_t>(H * rb), y1 = static_cast<std::int16_t>(H * re - 1);
    if (std::int16_t c = static_cast<std::int16_t>(-L); c > cb) {
        c = std::min(c, g.view_cols);
        fill_box(static_cast<std::int16_t>(W * cb), y0, static_cast<std::int16_t>(W * c - 1), y1, 0);
        cb = c;
    }
    if (std::int16_t d = static_cast<std::int16_t>(g.map_cols - L); d < ce) {
        d = std::max<std::int16_t>(d, 0);
        fill_box(static_cast<std::int16_t>(W * d), y0, static_cast<std::int16_t>(W * ce - 1), y1, 0);
        ce = d;
    }

    if (W != g.tile_width) {
        // Zoomed out: rows of the map drawn at this size.
        prepare_zoomed_map();
        // One byte per pixel, so this is the width of the trimmed region in pixels.
        const auto bytes = static_cast<std::size_t>(W * (ce - cb));
        // Screen row y is picture row H*T + y. The source column W*(L+cb) is where view column cb
        // lies in the map, and it is never negative because the left margin was trimmed.
        for (int y = H * rb; y < H * re; ++y)
            std::memcpy(ScreenPixels + screen_width * y + W * cb, zoomed_map_row(H * T + y) + W * (L + cb), bytes);
        return;
    }
    prepare_cell_marks();
    // The map is walked in its own row-major order, the offset advanced by additions.
    const std::int32_t E = g.entry_bytes;
    // Byte offset of the first drawn cell. Example: T 10, rb 0, map_cols 512, L 5, cb 0 and E 2
    // give (10*512 + 5)*2 = 10250.
    std::int32_t offset = ((std::int32_t{T} + rb) * g.map_cols + (L + cb)) * E;
    // The inner loop advances (ce-cb)*E bytes, and this adds the rest of a map row, so each row
    // starts again at map column L+cb.
    const std::int32_t row_skip = (g.map_cols - (ce - cb)) * E;
    for (std::int16_t r = rb; r < re; ++r, offset += row_skip)
        for (std::int16_t c = cb; c < ce; ++c, offset += E)
            put_image(static_cast<std::int16_t>(W * c), static_cast<std::int16_t>(H * r),
                      image_bytes(shown_tile_image(MapBuffer[offset], offset)));
}
