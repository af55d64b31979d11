// The desktop icon at each usual size: a piece of the demo world's map around a town on
// an island, drawn by the viewer's own tile images, with sharp pixels at the large sizes.
// Run at build time: make_icons STATE FOLDER writes FOLDER/parvane-<size>.png.
#include <cstdio>
#include <string>

#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "parvane-export/png_writer.h"

namespace {
constexpr int cell_px = 8;

struct IconSize {
    int size_px;
    int first_column, first_row; // the map cell at the top left
    int scale;                   // the size is cells x 8 x scale
};

// Smaller icons keep the town and lose the coast around it.
constexpr IconSize icon_sizes[] = {
    {16, 389, 18, 2}, {32, 387, 16, 1}, {48, 386, 15, 1}, {64, 385, 14, 1}, {128, 385, 14, 2}, {256, 385, 14, 4},
};

IndexedPicture cut(const IndexedPicture& map, const IconSize& icon)
{
    IndexedPicture piece;
    piece.width_px = piece.height_px = icon.size_px / icon.scale;
    for (int y = 0; y < piece.height_px; ++y) {
        const auto row =
            map.pixels.begin() + (icon.first_row * cell_px + y) * map.width_px + icon.first_column * cell_px;
        piece.pixels.insert(piece.pixels.end(), row, row + piece.width_px);
    }
    return piece;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons STATE FOLDER\n");
        return 2;
    }
    StateFile state;
    if (examine_state(argv[1], state) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    load_state_for_export(argv[1]);
    const IndexedPicture map = map_picture();
    const PngPalette palette = shown_palette();
    for (const IconSize& icon : icon_sizes) {
        const std::string path = std::string(argv[2]) + "/parvane-" + std::to_string(icon.size_px) + ".png";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            std::perror(path.c_str());
            return 1;
        }
        const std::string reason = write_indexed_png(file, cut(map, icon), palette, icon.scale);
        if (std::fclose(file) != 0 || !reason.empty()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.empty() ? "write error" : reason.c_str());
            return 1;
        }
    }
    return 0;
}
