/*
 * Draws each export picture with the viewer's own drawing calls onto the in-memory screen, then
 * copies the drawn pixels into an IndexedPicture of palette indices. The map is larger than one
 * screen, so map_picture moves the shared scroll position view by view, renders each view and
 * copies its corner, then puts the scroll position back. The tile and palette sheets fit on one
 * screen at 128 x 128 pixels. The overview, map_cell_tiles and shown_state read the map buffer
 * directly, taking the first byte of each map entry as the cell's tile number.
 */
#include "parvane-export/export_pictures.h"

#include <algorithm>
#include <cstring>

#include "core/blocks.h"
#include "core/scroll_model.h"
#include "platform/display.h"
#include "platform/presentation_math.h"
#include "render/overview.h"
#include "render/region_renderer.h"
#include "render/tile_image_cache.h"

namespace {
// Sixteen columns of 256 entries also make sixteen rows, so both sheets use this for their width
// and their height and come out square.
constexpr int sheet_columns = 16;

IndexedPicture blank_picture(int width_px, int height_px)
{
    // The pixels start as index 0; the size is multiplied in size_t so that a large map's pixel
    // count does not overflow int.
    return {width_px, height_px, std::vector<std::uint8_t>(static_cast<std::size_t>(width_px) * height_px)};
}

// Copies the screen's top left corner of the given size to (x, y) of the picture.
void copy_screen_corner(IndexedPicture& picture, int x, int y, int width_px, int height_px)
{
    // Rows of the screen lie screen_width bytes apart. The caller must keep x + width_px within
    // the picture's width and y + height_px within its height, because nothing here checks them.
    for (int row = 0; row < height_px; ++row)
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y + row) * picture.width_px + x,
                    ScreenPixels + screen_width * row, static_cast<std::size_t>(width_px));
}
} // namespace

PngPalette shown_palette()
{
    PngPalette palette;
    // Entry i of the palette is the colour of pixel value i, with each component of colour
    // register i converted by dac_to_8bit.
    for (int i = 0; i < 256; ++i) {
        const ColourRegister& r = ColourRegisters[i];
        palette[i] = {dac_to_8bit(r.red), dac_to_8bit(r.green), dac_to_8bit(r.blue)};
    }
    return palette;
}

IndexedPicture map_picture()
{
    const ViewGeometry& g = view_geometry;
    const int W = g.tile_width, H = g.tile_height;
    IndexedPicture picture = blank_picture(g.map_cols * W, g.map_rows * H);
    // render_region draws from the global scroll position, so the position is saved here and
    // restored below, leaving the viewer where it was.
    const ScrollState position = scroll;
    // Counted in int: a map up to 32767 cells wide would take a 16-bit count past its end.
    for (int top = 0; top < g.map_rows; top += g.view_rows)
        for (int left = 0; left < g.map_cols; left += g.view_cols) {
            scroll.top_row = static_cast<std::int16_t>(top);
            scroll.left_col = static_cast<std::int16_t>(left);
            render_region(Region{0, g.view_rows, 0, g.view_cols});
            // The last view on each axis can run past the map, so only its on-map part is copied.
            // On a 100-column map with 40-column views, left is 0, 40 and 80, and the last view
            // copies min(40, 20) = 20 columns.
            const int rows = std::min<int>(g.view_rows, g.map_rows - top);
            const int cols = std::min<int>(g.view_cols, g.map_cols - left);
            copy_screen_corner(picture, left * W, top * H, cols * W, rows * H);
        }
    // The viewer's position is restored only after every view has been copied into the picture.
    scroll = position;
    return picture;
}

IndexedPicture tiles_picture()
{
    // Tiles are placed 8 pixels apart. Tile 17 goes to column 17 % 16 = 1 and row 17 / 16 = 1,
    // which is (8, 8).
    constexpr int tile_px = 8;
    // The screen is cleared first, so nothing drawn earlier remains in the sheet's area.
    clear_screen();
    for (int t = 0; t < 256; ++t)
        put_image(static_cast<std::int16_t>(tile_px * (t % sheet_columns)),
                  static_cast<std::int16_t>(tile_px * (t / sheet_columns)), image_bytes(tile_image(t)));
    IndexedPicture picture = blank_picture(sheet_columns * tile_px, sheet_columns * tile_px);
    copy_screen_corner(picture, 0, 0, picture.width_px, picture.height_px);
    return picture;
}

IndexedPicture palette_picture()
{
    constexpr int square_px = 8;
    for (int c = 0; c < 256; ++c) {
        const auto x = static_cast<std::int16_t>(square_px * (c % sheet_columns));
        const auto y = static_cast<std::int16_t>(square_px * (c / sheet_columns));
        // fill_box takes inclusive corners, so each square spans x to x + 7. Colour 37 fills (40,
        // 16) to (47, 23).
        fill_box(x, y, static_cast<std::int16_t>(x + square_px - 1), static_cast<std::int16_t>(y + square_px - 1),
                 static_cast<std::int16_t>(c));
    }
    IndexedPicture picture = blank_picture(sheet_columns * square_px, sheet_columns * square_px);
    copy_screen_corner(picture, 0, 0, picture.width_px, picture.height_px);
    return picture;
}

IndexedPicture overview_picture()
{
    const ViewGeometry& g = view_geometry;
    // The table is built unless tile_colours_ready already holds -1, so an earlier overview's
    // table is reused.
    if (tile_colours_ready != -1) build_tile_colour_table();
    IndexedPicture picture = blank_picture(g.map_cols, g.map_rows);
    // The cell count is 32-bit because 16-bit sides can multiply past 16 bits. Each cell's entry
    // is entry_bytes long, and only its first byte, the tile number, is looked up.
    const std::int32_t cells = std::int32_t{g.map_cols} * g.map_rows;
    for (std::int32_t cell = 0; cell < cells; ++cell)
        picture.pixels[cell] = static_cast<std::uint8_t>(TileColourTable[MapBuffer[cell * g.entry_bytes]]);
    return picture;
}

IndexedPicture draw_picture(Picture picture)
{
    switch (picture) {
    case Picture::map: return map_picture();
    case Picture::tiles: return tiles_picture();
    case Picture::palette: return palette_picture();
    case Picture::overview: return overview_picture();
    }
    // This is reached only by a value outside the enum, and it gives an empty picture.
    return {};
}

std::vector<std::uint8_t> map_cell_tiles()
{
    const ViewGeometry& g = view_geometry;
    std::vector<std::uint8_t> tiles(static_cast<std::size_t>(g.map_cols) * g.map_rows);
    // The same first byte of each entry as in the overview, giving a flat list in map order with
    // index row * map_cols + col.
    for (std::size_t cell = 0; cell < tiles.size(); ++cell) tiles[cell] = MapBuffer[cell * g.entry_bytes];
    return tiles;
}

ShownState shown_state()
{
    ShownState state;
    state.map_cols = view_geometry.map_cols;
    state.map_rows = view_geometry.map_rows;
    state.cell_tiles = map_cell_tiles();
    // The tile images are laid end to end, tile_pixels each, so tile t starts at t * tile_pixels.
    // The colours come from the shown palette, so a comparison sees what the window shows.
    state.tile_images.reserve(tile_count * tile_pixels);
    for (int t = 0; t < tile_count; ++t) {
        const TileImage& image = tile_image(t);
        state.tile_images.insert(state.tile_images.end(), image.pixels, image.pixels + tile_pixels);
    }
    const PngPalette palette = shown_palette();
    for (int c = 0; c < 256; ++c) state.colours[c] = {palette[c].red, palette[c].green, palette[c].blue};
    return state;
}
