/*
 * Builds the 256-entry palette of 15-bit colours used by the demo tiles. Each named colour index
 * has one row of 5-bit red, green and blue values, and make_palette packs those rows into words at
 * their indices, leaving every other entry zero. A compile-time check ties the table's length to
 * the number of named colours.
 */
#include "parvane-demo-world/demo_palette.h"

namespace demo {
namespace {

// One palette row: the colour index it fills and its three components.
struct Rgb {
    colour::Index index;
    int r, g, b; // 0..31 each
};

// Slightly desaturated, warm ramps: pure primaries look garish on a map.
constexpr Rgb palette_rgb[] = {
    {colour::deep_dark, 3, 6, 15},
    {colour::deep, 4, 9, 19},
    {colour::deep_light, 7, 13, 23},
    {colour::deep_glint, 12, 18, 26},
    {colour::shallow_dark, 6, 15, 22},
    {colour::shallow, 9, 19, 25},
    {colour::shallow_light, 14, 23, 28},
    {colour::foam, 25, 29, 30},
    {colour::ice_dark, 19, 23, 27},
    {colour::ice, 25, 28, 30},
    {colour::ice_light, 29, 30, 31},
    {colour::sand_dark, 23, 20, 12},
    {colour::sand, 28, 25, 16},
    {colour::sand_light, 30, 28, 21},
    {colour::grass_darkest, 6, 12, 4},
    {colour::grass_dark, 10, 17, 6},
    {colour::grass, 13, 21, 7},
    {colour::grass_light, 17, 24, 9},
    {colour::grass_lightest, 21, 26, 12},
    {colour::flower_yellow, 30, 27, 9},
    {colour::flower_red, 28, 11, 10},
    {colour::flower_white, 29, 29, 27},
    {colour::forest_darkest, 2, 7, 4},
    {colour::forest_dark, 4, 10, 5},
    {colour::forest, 6, 14, 6},
    {colour::forest_light, 9, 18, 7},
    {colour::forest_lightest, 13, 22, 9},
    {colour::pine_dark, 2, 8, 7},
    {colour::pine, 4, 12, 9},
    {colour::pine_light, 7, 16, 11},
    {colour::trunk, 10, 6, 3},
    {colour::hill_dark, 11, 14, 6},
    {colour::hill, 16, 19, 8},
    {colour::hill_light, 21, 23, 11},
    {colour::rock_darkest, 7, 6, 6},
    {colour::rock_dark, 12, 10, 9},
    {colour::rock, 17, 15, 13},
    {colour::rock_light, 22, 20, 17},
    {colour::rock_lightest, 26, 25, 22},
    {colour::snow_shadow, 21, 23, 28},
    {colour::snow, 27, 28, 30},
    {colour::snow_white, 31, 31, 31},
    {colour::desert_shadow, 20, 14, 7},
    {colour::desert_dark, 24, 18, 10},
    {colour::desert, 27, 22, 13},
    {colour::desert_light, 29, 25, 17},
    {colour::mesa_dark, 16, 8, 5},
    {colour::mesa, 22, 12, 7},
    {colour::mesa_light, 26, 17, 10},
    {colour::river, 8, 17, 26},
    {colour::river_light, 14, 22, 29},
    {colour::road_dark, 18, 14, 8},
    {colour::road, 24, 20, 12},
    {colour::road_light, 27, 24, 16},
    {colour::wood_dark, 11, 6, 3},
    {colour::wood, 17, 10, 5},
    {colour::wood_light, 22, 14, 7},
    {colour::roof_dark, 17, 4, 4},
    {colour::roof, 25, 7, 6},
    {colour::roof_light, 30, 13, 9},
    {colour::roof_blue, 7, 11, 22},
    {colour::wall, 28, 26, 20},
    {colour::wall_dark, 21, 19, 14},
    {colour::stone, 20, 20, 21},
    {colour::stone_dark, 13, 13, 15},
    {colour::window, 5, 5, 8},
    {colour::adobe, 27, 21, 14},
    {colour::adobe_dark, 21, 15, 9},
};

// Every name except unused needs a row, hence count - 1. The check compares lengths only, so a
// repeated index with a missing one would still pass.
static_assert(sizeof(palette_rgb) / sizeof(palette_rgb[0]) == colour::count - 1,
              "every named colour needs exactly one entry");

} // namespace

std::array<std::uint16_t, 256> make_palette()
{
    // Unnamed entries stay black; no tile refers to them.
    std::array<std::uint16_t, 256> words{};
    for (const Rgb& c : palette_rgb) {
        // Red goes in bits 0-4, green in 5-9 and blue in 10-14; grass (13, 21, 7) packs to 13 + 21
        // * 32 + 7 * 1024 = 7853.
        words[c.index] = static_cast<std::uint16_t>(c.r | (c.g << 5) | (c.b << 10));
    }
    return words;
}

} // namespace demo
