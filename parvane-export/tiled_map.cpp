/*
 * Turns a TiledMap into the text of a Tiled map, as TMX (XML) or TMJ (JSON), by joining strings,
 * and works out the names a map gives its tile sheet. Both writers produce the same fixed layout:
 * one embedded tileset with firstgid 1, holding the 256 tiles of a 16-column sheet, and one layer
 * whose ids id_rows makes from cell_tiles. The sheet's name is escaped for whichever format it
 * goes into. default_sheet_name and sheet_source supply the name a caller stores in sheet_source
 * before either text is made.
 */
#include "parvane-export/tiled_map.h"

#include <cstdio>
#include <filesystem>

namespace {
// Tiled 1.8's format, which every later Tiled reads.
constexpr const char* format_version = "1.8";
// The sheet is square: 256 tiles in 16 columns make 16 rows, so its side is tile_px * 16 pixels on
// both axes, e.g. 128 for 8-pixel tiles.
constexpr int sheet_columns = 16;
constexpr int sheet_tiles = 256;

// Replaces the five characters that XML gives meaning to, so a sheet path with a quote or an
// ampersand stays one attribute value; every other byte, UTF-8 included, is copied unchanged.
std::string xml_escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    return out;
}

std::string json_escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

// The global ids row by row, a comma after each but the last; a line break after each
// row, as Tiled writes them.
std::string id_rows(const TiledMap& map, const char* row_end)
{
    std::string out;
    for (std::int32_t row = 0; row < map.rows; ++row) {
        for (std::int32_t col = 0; col < map.cols; ++col) {
            // The byte is promoted to int before the + 1, so tile 255 becomes id 256 rather than
            // wrapping; ids start at 1 because the tileset's firstgid is 1 and Tiled reads 0 as an
            // empty cell.
            out += std::to_string(map.cell_tiles[static_cast<std::size_t>(row) * map.cols + col] + 1);
            // The comma is left out only after the very last cell, so the rows join into one list:
            // a 2x2 map of tiles 0 to 3 gives "1,2,\n3,4\n".
            if (row + 1 < map.rows || col + 1 < map.cols) out += ',';
        }
        out += row_end;
    }
    return out;
}

// The value is a long so that the int32 sizes and the int tile size share one helper;
// attribute("width", 40) gives ` width="40"` with a leading space, and member gives the JSON pair
// "width":40 with the number unquoted.
std::string attribute(const char* name, long value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}
std::string member(const char* name, long value) { return std::string("\"") + name + "\":" + std::to_string(value); }
} // namespace

// Builds the TMX from the top down: the map element, the tileset with its image, then the single
// layer with CSV data; nextlayerid 2 and nextobjectid 1 follow from one layer with id 1 and no
// objects.
std::string tmx_text(const TiledMap& map)
{
    const int sheet_px = map.tile_px * sheet_columns;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += std::string("<map version=\"") + format_version +
           "\" orientation=\"orthogonal\" renderorder=\"right-down\"" + attribute("width", map.cols) +
           attribute("height", map.rows) + attribute("tilewidth", map.tile_px) + attribute("tileheight", map.tile_px) +
           " infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
    out += " <tileset firstgid=\"1\" name=\"tiles\"" + attribute("tilewidth", map.tile_px) +
           attribute("tileheight", map.tile_px) + attribute("tilecount", sheet_tiles) +
           attribute("columns", sheet_columns) + ">\n";
    out += "  <image source=\"" + xml_escaped(map.sheet_source) + "\"" + attribute("width", sheet_px) +
           attribute("height", sheet_px) + "/>\n";
    out += " </tileset>\n";
    out += " <layer id=\"1\" name=\"map\"" + attribute("width", map.cols) + attribute("height", map.rows) + ">\n";
    out += "  <data encoding=\"csv\">\n" + id_rows(map, "\n") + "</data>\n";
    out += " </layer>\n</map>\n";
    return out;
}

// Writes the same map as tmx_text as TMJ, with the same values as JSON members, margin and spacing
// given as 0, and the layer's data as a JSON array with one row of ids per line.
std::string tmj_text(const TiledMap& map)
{
    const int sheet_px = map.tile_px * sheet_columns;
    std::string out = "{ \"type\":\"map\", \"version\":\"" + std::string(format_version) +
                      "\", \"orientation\":\"orthogonal\", \"renderorder\":\"right-down\",\n";
    out += "  " + member("width", map.cols) + ", " + member("height", map.rows) + ", " +
           member("tilewidth", map.tile_px) + ", " + member("tileheight", map.tile_px) +
           ", \"infinite\":false, \"nextlayerid\":2, \"nextobjectid\":1,\n";
    out += "  \"tilesets\":[{ \"firstgid\":1, \"name\":\"tiles\", " + member("tilewidth", map.tile_px) + ", " +
           member("tileheight", map.tile_px) + ", " + member("tilecount", sheet_tiles) + ", " +
           member("columns", sheet_columns) + ", \"margin\":0, \"spacing\":0,\n";
    out += "    \"image\":\"" + json_escaped(map.sheet_source) + "\", " + member("imagewidth", sheet_px) + ", " +
           member("imageheight", sheet_px) + " }],\n";
    out += "  \"layers\":[{ \"type\":\"tilelayer\", \"id\":1, \"name\":\"map\", \"x\":0, \"y\":0, " +
           member("width", map.cols) + ", " + member("height", map.rows) +
           ", \"opacity\":1, \"visible\":true,\n    \"data\":[\n" + id_rows(map, "\n") + "] }]\n}\n";
    return out;
}

// Swaps the last extension for .tiles.png, so maps/level.tmx becomes maps/level.tiles.png; a path
// with no extension has it appended.
std::string default_sheet_name(const std::string& map_path)
{
    return std::filesystem::path(map_path).replace_extension(".tiles.png").string();
}

std::string sheet_source(const std::string& map_path, const std::string& sheet_path)
{
    namespace fs = std::filesystem;
    // Both paths are made absolute against the current folder and normalised before the
    // comparison, so map out/m.tmx and sheet ./out/tiles/x.png give "tiles/x.png". The work is
    // purely lexical, so symbolic links are not resolved, and generic_string gives forward
    // slashes.
    const fs::path folder = fs::absolute(map_path).lexically_normal().parent_path();
    return fs::absolute(sheet_path).lexically_normal().lexically_relative(folder).generic_string();
}
