#pragma once
// The demo world's 256 colours, and the indices its tiles are painted with.
#include <array>
#include <cstdint>

namespace demo {

// Palette indices by name. The namespace keeps them apart from the terrain
// names (Ground::deep, Material::grass, ...) while they stay plain integers
// that can be stored straight into tile pixels.
namespace colour {
enum Index : std::uint8_t {
    unused = 0, // shown black by the viewer, so no tile pixel uses it
    deep_dark,
    deep,
    deep_light,
    deep_glint,
    shallow_dark,
    shallow,
    shallow_light,
    foam,
    ice_dark,
    ice,
    ice_light,
    sand_dark,
    sand,
    sand_light,
    grass_darkest,
    grass_dark,
    grass,
    grass_light,
    grass_lightest,
    flower_yellow,
    flower_red,
    flower_white,
    forest_darkest,
    forest_dark,
    forest,
    forest_light,
    forest_lightest,
    pine_dark,
    pine,
    pine_light,
    trunk,
    hill_dark,
    hill,
    hill_light,
    rock_darkest,
    rock_dark,
    rock,
    rock_light,
    rock_lightest,
    snow_shadow,
    snow,
    snow_white,
    desert_shadow,
    desert_dark,
    desert,
    desert_light,
    mesa_dark,
    mesa,
    mesa_light,
    river,
    river_light,
    road_dark,
    road,
    road_light,
    wood_dark,
    wood,
    wood_light,
    roof_dark,
    roof,
    roof_light,
    roof_blue,
    wall,
    wall_dark,
    stone,
    stone_dark,
    window,
    adobe,
    adobe_dark,
    count
};
} // namespace colour

std::array<std::uint16_t, 256> make_palette();

} // namespace demo
