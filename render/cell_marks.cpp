#include "render/cell_marks.h"

#include <algorithm>
#include <array>

#include "import/colour_import.h"

CellMarks cell_marks;
ChangedCells changed_cells;

namespace {
constexpr int tile_side = 8;

struct MarkedImages {
    std::array<TileImage, 256> images{};
    std::array<std::uint8_t, 256 * 4 * 4> at_4{};
    std::array<std::uint8_t, 256 * 2 * 2> at_2{};
    // Each tile outlined, at each size, for the cells a save changed.
    std::array<TileImage, 256> outlined{};
    std::array<std::uint8_t, 256 * 4 * 4> outlined_4{};
    std::array<std::uint8_t, 256 * 2 * 2> outlined_2{};
    bool made = false;
    MarkSources from;
};
MarkedImages marked;

// The marks on a cell's square of side x side pixels, row after row.
void mark_square(std::uint8_t* p, int side, bool outline, std::uint8_t colour)
{
    if (cell_marks.grid && side > 2) {
        // Every other pixel from the cell's first, so the dots of neighbouring cells line up.
        for (int y = 0; y < side; y += 2) p[side * y + side - 1] = colour;
        for (int x = 0; x < side; x += 2) p[side * (side - 1) + x] = colour;
    }
    if (outline) {
        for (int i = 0; i < side; ++i) {
            p[i] = p[side * (side - 1) + i] = colour;
            p[side * i] = p[side * i + side - 1] = colour;
        }
    }
}

// The scaled tiles of one size with their marks: every tile outlined, or only the marked
// tile when its outline shows.
void mark_scaled(std::uint8_t* target, int side, std::uint8_t colour, bool all_outlined, bool tile_outlined)
{
    const int bytes = side * side;
    for (int t = 0; t < 256; ++t, target += bytes) {
        std::copy_n(scaled_tile(t, side), bytes, target);
        mark_square(target, side, all_outlined || (tile_outlined && t == cell_marks.tile), colour);
    }
}
} // namespace

MarkSources mark_sources_now() { return {cell_marks, changed_cells.shown, tile_images_made, text_colour}; }

void prepare_cell_marks()
{
    if (!any_cell_marks()) return;
    const MarkSources sources = mark_sources_now();
    if (marked.made && marked.from == sources) return;
    const auto colour = static_cast<std::uint8_t>(text_colour);
    // While a save's changes show, the marked tile's outline gives way to theirs.
    const bool tile_outlined = cell_marks.marked && !changed_cells.shown;
    for (int t = 0; t < 256; ++t) {
        marked.images[t] = tile_image(t);
        mark_square(marked.images[t].pixels, tile_side, tile_outlined && t == cell_marks.tile, colour);
        marked.outlined[t] = tile_image(t);
        mark_square(marked.outlined[t].pixels, tile_side, true, colour);
    }
    mark_scaled(marked.at_4.data(), 4, colour, false, tile_outlined);
    mark_scaled(marked.at_2.data(), 2, colour, false, tile_outlined);
    mark_scaled(marked.outlined_4.data(), 4, colour, true, false);
    mark_scaled(marked.outlined_2.data(), 2, colour, true, false);
    marked.made = true;
    marked.from = sources;
}

const std::uint8_t* shown_scaled_tile(std::uint8_t tile, int cell_size, std::int32_t entry)
{
    if (!any_cell_marks()) return scaled_tile(tile, cell_size);
    const bool changed = cell_changed(entry);
    if (cell_size == 4) return (changed ? marked.outlined_4.data() : marked.at_4.data()) + 16 * tile;
    return (changed ? marked.outlined_2.data() : marked.at_2.data()) + 4 * tile;
}

const TileImage& shown_tile_image(std::uint8_t tile, std::int32_t entry)
{
    if (!any_cell_marks()) return tile_image(tile);
    return cell_changed(entry) ? marked.outlined[tile] : marked.images[tile];
}
