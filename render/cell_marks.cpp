#include "render/cell_marks.h"

#include <array>

#include "import/colour_import.h"

CellMarks cell_marks;
ChangedCells changed_cells;

namespace {
constexpr int side = 8;

struct MarkedImages {
    std::array<TileImage, 256> images{};
    std::array<TileImage, 256> outlined{}; // each tile outlined, for the changed cells
    bool made = false;
    CellMarks marks;                    // what they were made for
    bool changes_shown = false;         // changed_cells.shown then
    std::uint32_t from_tile_images = 0; // tile_images_made then
    std::int16_t colour = 0;            // text_colour then
};
MarkedImages marked;

void mark_image(TileImage& image, bool outline, std::uint8_t colour)
{
    std::uint8_t* p = image.pixels;
    if (cell_marks.grid) {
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
} // namespace

void prepare_cell_marks()
{
    if (!any_cell_marks()) return;
    if (marked.made && marked.marks == cell_marks && marked.changes_shown == changed_cells.shown &&
        marked.from_tile_images == tile_images_made && marked.colour == text_colour)
        return;
    const auto colour = static_cast<std::uint8_t>(text_colour);
    // While a save's changes show, the marked tile's outline gives way to theirs.
    const bool tile_outlined = cell_marks.marked && !changed_cells.shown;
    for (int t = 0; t < 256; ++t) {
        marked.images[t] = tile_image(t);
        mark_image(marked.images[t], tile_outlined && t == cell_marks.tile, colour);
        marked.outlined[t] = tile_image(t);
        mark_image(marked.outlined[t], true, colour);
    }
    marked.made = true;
    marked.marks = cell_marks;
    marked.changes_shown = changed_cells.shown;
    marked.from_tile_images = tile_images_made;
    marked.colour = text_colour;
}

const TileImage& shown_tile_image(std::uint8_t tile, std::int32_t entry)
{
    if (!any_cell_marks()) return tile_image(tile);
    return cell_changed(entry) ? marked.outlined[tile] : marked.images[tile];
}
