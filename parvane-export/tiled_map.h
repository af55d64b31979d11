#pragma once
// The map as a Tiled map: orthogonal, one tile layer, one embedded tileset of the 256
// tiles in 16 columns whose image is the tile sheet written beside it. TMX is Tiled's
// XML, TMJ its JSON; game engines read both.
#include <cstdint>
#include <string>
#include <vector>

struct TiledMap {
    std::int32_t cols = 0, rows = 0;
    int tile_px = 8;                      // a cell's and a tile's side
    std::vector<std::uint8_t> cell_tiles; // row after row; a cell's global id is its tile + 1
    std::string sheet_source;             // the tile sheet, relative to the map's folder
};

std::string tmx_text(const TiledMap& map);
std::string tmj_text(const TiledMap& map);

// The sheet a Tiled map takes when no --tiles is given: NAME.tiles.png beside NAME.tmx.
std::string default_sheet_name(const std::string& map_path);
// The sheet's name as the map names it: relative to the map's folder, both taken from the
// current folder.
std::string sheet_source(const std::string& map_path, const std::string& sheet_path);
