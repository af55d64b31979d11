/*
 * Writes the content of one output into its already open file and gives the line the run reports
 * for it. write_output chooses by Content. Pictures are drawn fresh from the loaded state, cut to
 * the placed part unless the whole map was asked for, and written as indexed PNG with the run's
 * palette, scale and transparency. Palette files, Tiled maps and the change list are written as
 * text. Failure comes back as a message in Written rather than as an exception.
 */
#include "parvane-export/output_contents.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/scroll_model.h"
#include "output_rule/output_plan.h"
#include "parvane-export/changes_file.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/palette_files.h"
#include "parvane-export/tiled_map.h"

namespace {
std::string shown_name(const std::string& path) { return path == standard_output_name ? "standard output" : path; }

std::string size_line(const std::string& path, const IndexedPicture& picture, int scale)
{
    // The reported size is the scaled one: the 128 x 128 tile sheet at scale 3 reports "384 x
    // 384".
    return shown_name(path) + ": " + std::to_string(picture.width_px * scale) + " x " +
           std::to_string(picture.height_px * scale) + "\n";
}

// Writes the whole text and flushes it, so a failure shows for this output.
std::string write_text(std::FILE* file, const std::string& text)
{
    // errno is cleared first so that a stale value is never reported. When neither the write nor
    // the flush sets errno, EIO is reported instead.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0) return "";
    return std::strerror(errno != 0 ? errno : EIO);
}

Written write_picture(std::FILE* file, const std::string& path, const IndexedPicture& picture, const Sources& s)
{
    return {write_indexed_png(file, picture, s.palette, s.options.scale, s.options.transparent),
            size_line(path, picture, s.options.scale)};
}

Written write_tiled_map(std::FILE* file, const std::string& path, Content content, const Sources& s)
{
    const CellRect& part = s.part;
    const std::vector<std::uint8_t> all = map_cell_tiles();
    // The tile numbers are treated as a picture of one pixel per cell, so cut_cells with cell_px 1
    // cuts the same part the map picture uses.
    const IndexedPicture cells =
        cut_cells(IndexedPicture{view_geometry.map_cols, view_geometry.map_rows, all}, part, 1);
    // The tile size given to the map is the tile width multiplied by the scale, matching the scale
    // the pictures are written at.
    const TiledMap map{part.cols, part.rows, view_geometry.tile_width * s.options.scale, cells.pixels,
                       sheet_source(path, tile_sheet_of(s.options, path))};
    return {write_text(file, content == Content::tmx ? tmx_text(map) : tmj_text(map)),
            path + ": " + std::to_string(part.cols) + " x " + std::to_string(part.rows) + " cells, tile sheet " +
                tile_sheet_of(s.options, path) + "\n"};
}

} // namespace

Written write_output(std::FILE* file, const Output& output, const Sources& s)
{
    // The part is placed even for the whole map, but cutting is skipped then and the full picture
    // is written.
    const bool whole = s.options.part.kind == PartKind::whole;
    switch (output.content) {
    case Content::map: {
        const IndexedPicture map = map_picture();
        return write_picture(file, output.path, whole ? map : cut_cells(map, s.part, view_geometry.tile_width), s);
    }
    case Content::overview: {
        const IndexedPicture overview = overview_picture();
        return write_picture(file, output.path, whole ? overview : cut_cells(overview, s.part, 1), s);
    }
    case Content::tiles: return write_picture(file, output.path, tiles_picture(), s);
    case Content::palette: {
        const PaletteFormat format = palette_format_of(output.path);
        // A palette named with .png, or with no extension, becomes the picture of squares; the
        // other formats are written as text.
        if (format == PaletteFormat::png) return write_picture(file, output.path, palette_picture(), s);
        return {write_text(file, palette_file_bytes(format, s.palette)), shown_name(output.path) + ": 256 colours\n"};
    }
    case Content::tmx:
    case Content::tmj: return write_tiled_map(file, output.path, output.content, s);
    case Content::changes:
        return {write_text(file, changes_csv(s.changes)),
                shown_name(output.path) + ": " + changes_summary(s.changes) + "\n"};
    }
    // This is reached only by a value outside the enum.
    return {};
}
