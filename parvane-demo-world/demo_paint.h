#pragma once
// Tile painting: ground textures, the blends between two grounds, forests, and the
// dominant colour the viewer's overview will show for a tile.
#include <array>
#include <cstddef>
#include <cstdint>

namespace demo {

// Pixel (x, y) is element 8 * y + x.
using Tile = std::array<std::uint8_t, 64>;

inline std::uint8_t& pixel(Tile& t, int x, int y) { return t[static_cast<std::size_t>(y * 8 + x)]; }

enum class Material : std::uint8_t { deep, shallow, ice, grass, desert, sand };
enum class Edge : std::uint8_t { dither, surf, ice_rim };

Tile texture(Material m, std::uint32_t seed, int decorations);
// Signed distance-like value: > 0 inside the area of the corners in mask.
// Equal along a shared edge for any two tiles agreeing on that edge's
// corners, so boundaries join up across tiles.
double boundary_level(unsigned mask, double px, double py, unsigned variant);
Tile blend_tiles(const Tile& low, const Tile& high, unsigned mask, unsigned variant, Edge edge, const Tile& band);
Tile paint_forest(unsigned mask, unsigned variant);
std::uint8_t dominant_colour(const Tile& t);
// Recolours minor pixels to neighbouring shades until `want` is the tile's
// most frequent colour; false if that is not possible.
bool enforce_dominant(Tile& t, std::uint8_t want);

} // namespace demo
