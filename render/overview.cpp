#include "render/overview.h"

#include <algorithm>
#include <memory>

#include "core/blocks.h"
#include "core/scroll_model.h"
#include "core/status_line.h"
#include "import/colour_import.h"
#include "platform/display.h"
#include "render/cell_marks.h"
#include "render/overview_click.h"
#include "render/tile_image_cache.h"

std::array<std::int16_t, 256> TileColourTable{};
std::int16_t tile_colours_ready = 0;

namespace {
constexpr std::int16_t area_width = 320;
constexpr std::int16_t area_height = 192;

// A cell's pixel, its entry at byte entry of MapBuffer: its tile's colour, or text_colour
// for a changed cell or, while no changed cells show, for the marked tile.
std::int16_t cell_colour(std::uint8_t tile, std::int32_t entry)
{
    if (changed_cells.shown) return cell_changed(entry) ? text_colour : TileColourTable[tile];
    return cell_marks.marked && tile == cell_marks.tile ? text_colour : TileColourTable[tile];
}
} // namespace

void build_tile_colour_table()
{
    status_line("Calculating tile color map...");
    const auto histogram = std::make_unique<std::int16_t[]>(256);
    for (int t = 0; t < view_geometry.tile_count; ++t) {
        std::fill_n(histogram.get(), 256, std::int16_t{0});
        const std::uint8_t* pixels = tile_image(t).pixels;
        for (int p = 0; p < view_geometry.tile_bytes; ++p) ++histogram[pixels[p]];
        std::int16_t best = 1, best_count = 0;
        for (std::int16_t c = 0; c < 256; ++c) {
            if (histogram[c] > best_count) {
                best = c;
                best_count = histogram[c];
            }
        }
        TileColourTable[t] = best;
    }
    tile_colours_ready = -1;
}

OverviewLayout draw_overview()
{
    const ViewGeometry& g = view_geometry;
    if (tile_colours_ready != -1) build_tile_colour_table();

    // Columns: 320 map columns around the view where the map is wide enough, else all.
    std::int16_t skip = static_cast<std::int16_t>(g.map_cols - area_width);
    std::int16_t C0 = 0, X0 = 0, X1 = area_width - 1;
    if (skip >= 0) {
        C0 = static_cast<std::int16_t>(scroll.left_col - (area_width - g.view_cols) / 2);
        if (C0 < 0)
            C0 = 0;
        else if (C0 + area_width > g.map_cols)
            C0 = static_cast<std::int16_t>(g.map_cols - area_width);
    } else {
        skip = 0;
        X1 = static_cast<std::int16_t>(g.map_cols - 1);
    }
    // Rows: likewise, but a short map is centred in the area.
    std::int16_t R0 = 0, Y0 = 0, Y1 = area_height - 1;
    if (g.map_rows >= area_height) {
        R0 = static_cast<std::int16_t>(scroll.top_row - (area_height - g.view_rows) / 2);
        if (R0 < 0)
            R0 = 0;
        else if (R0 + area_height > g.map_rows)
            R0 = static_cast<std::int16_t>(g.map_rows - area_height);
    } else {
        Y0 = static_cast<std::int16_t>((area_height - g.map_rows) / 2);
        Y1 = static_cast<std::int16_t>(g.map_rows + Y0 - 1);
    }

    clear_screen();
    // One pass over the map with a running byte offset; only its low 16 bits address the
    // block. The columns passed over count in entries like the rest.
    std::int32_t offset = (std::int32_t{g.map_cols} * R0 + C0) * g.entry_bytes;
    const std::int32_t skip_bytes = std::int32_t{skip} * g.entry_bytes;
    for (std::int16_t y = Y0; y <= Y1; ++y, offset += skip_bytes)
        for (std::int16_t x = X0; x <= X1; ++x, offset += g.entry_bytes)
            plot_pixel(x, y, cell_colour(MapBuffer[offset & 0xFFFF], offset));

    const auto WX = static_cast<std::int16_t>(X0 + (scroll.left_col - C0));
    const auto WY = static_cast<std::int16_t>(Y0 + (scroll.top_row - R0));
    frame_box(static_cast<std::int16_t>(WX - 1), static_cast<std::int16_t>(WY - 1),
              static_cast<std::int16_t>(WX + g.view_cols), static_cast<std::int16_t>(WY + g.view_rows), text_colour);
    return OverviewLayout{X0, X1, Y0, Y1, C0, R0};
}

void show_overview() { wait_key_or_click(draw_overview()); }
