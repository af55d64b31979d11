/*
 * Keeps a picture of the whole map at the zoomed-out cell size in one buffer, so region redraws
 * can copy rows from it. The buffer has width = cell_size * map_cols bytes per row.
 * prepare_zoomed_map compares a DrawnFrom snapshot of geometry and mark sources with the one the
 * picture was drawn from, and redraws only when they differ. zoomed_map_row then points into that
 * buffer.
 */
#include "render/zoomed_map.h"

#include <cstring>
#include <vector>

#include "core/blocks.h"
#include "core/scroll_model.h"
#include "render/cell_marks.h"
#include "render/tile_image_cache.h"

namespace {
// What the picture was drawn from, so that any change draws it again.
struct DrawnFrom {
    std::int16_t cell_size = 0, map_rows = 0, map_cols = 0, entry_bytes = 0;
    // Which cells changed comes with a save, counted in tile_images_made.
    MarkSources marks;
    // The defaulted comparison checks every field, so any change to geometry or marks forces a
    // redraw.
    bool operator==(const DrawnFrom&) const = default;
};

struct ZoomedMap {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    bool drawn = false;
    DrawnFrom from;
};
ZoomedMap zoomed;

DrawnFrom now()
{
    const ViewGeometry& g = view_geometry;
    return {g.cell_size, g.map_rows, g.map_cols, g.entry_bytes, mark_sources_now()};
}

template <int S>
void draw_cells(const ViewGeometry& g)
{
    std::int32_t offset = 0;
    for (int r = 0; r < g.map_rows; ++r) {
        // Each map row covers S pixel rows, so row r starts at picture row S*r.
        std::uint8_t* target = zoomed.pixels.data() + static_cast<std::size_t>(zoomed.width) * S * r;
        for (int c = 0; c < g.map_cols; ++c, offset += g.entry_bytes, target += S) {
            // The index is masked to 16 bits, keeping it within 0..65535, while the unmasked
            // offset still goes to the mark lookup.
            const std::uint8_t* source = shown_scaled_tile(MapBuffer[offset & 0xFFFF], S, offset);
            for (int y = 0; y < S; ++y) std::memcpy(target + zoomed.width * y, source + S * y, S);
        }
    }
}
} // namespace

void prepare_zoomed_map()
{
    const DrawnFrom wanted = now();
    if (zoomed.drawn && zoomed.from == wanted) return;
    const ViewGeometry& g = view_geometry;
    prepare_cell_marks();
    zoomed.width = g.cell_size * g.map_cols;
    // The buffer is zeroed first; a cell size other than 4 or 2 leaves it all colour 0.
    zoomed.pixels.assign(static_cast<std::size_t>(zoomed.width) * g.cell_size * g.map_rows, 0);
    // The template makes S a constant for the inner copies.
    if (g.cell_size == 4) draw_cells<4>(g);
    if (g.cell_size == 2) draw_cells<2>(g);
    zoomed.drawn = true;
    zoomed.from = wanted;
}

const std::uint8_t* zoomed_map_row(int y) { return zoomed.pixels.data() + static_cast<std::size_t>(zoomed.width) * y; }
