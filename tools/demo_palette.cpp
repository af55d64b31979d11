/*
 * Builds the 256-entry demo palette from a table that maps each named Colour to red, green and
 * blue levels, and packs each entry into a 16-bit word with five bits per channel. make_palette is
 * the only entry point; the table and its entry-count check stay private to this file.
 */
#include "tools/demo_world_detail.h"

namespace demo {
namespace {

// Pairs a Colour index with its three channel levels; a level above 31 would spill into the next
// channel's bits when packed.
struct Rgb {
    Colour index;
    int r, g, b; // 0..31 each
};

// Slightly desaturated, warm ramps: pure primaries look garish on a map.
constexpr Rgb kColours[] = {
    {kDeepDark, 3, 6, 15},        {kDeep, 4, 9, 19},          {kDeepLight, 7, 13, 23},
    {kDeepGlint, 12, 18, 26},     {kShallowDark, 6, 15, 22},  {kShallow, 9, 19, 25},
    {kShallowLight, 14, 23, 28},  {kFoam, 25, 29, 30},        {kIceDark, 19, 23, 27},
    {kIce, 25, 28, 30},           {kIceLight, 29, 30, 31},    {kSandDark, 23, 20, 12},
    {kSand, 28, 25, 16},          {kSandLight, 30, 28, 21},   {kGrassDarkest, 6, 12, 4},
    {kGrassDark, 10, 17, 6},      {kGrass, 13, 21, 7},        {kGrassLight, 17, 24, 9},
    {kGrassLightest, 21, 26, 12}, {kFlowerYellow, 30, 27, 9}, {kFlowerRed, 28, 11, 10},
    {kFlowerWhite, 29, 29, 27},   {kForestDarkest, 2, 7, 4},  {kForestDark, 4, 10, 5},
    {kForest, 6, 14, 6},          {kForestLight, 9, 18, 7},   {kForestLightest, 13, 22, 9},
    {kPineDark, 2, 8, 7},         {kPine, 4, 12, 9},          {kPineLight, 7, 16, 11},
    {kTrunk, 10, 6, 3},           {kHillDark, 11, 14, 6},     {kHill, 16, 19, 8},
    {kHillLight, 21, 23, 11},     {kRockDarkest, 7, 6, 6},    {kRockDark, 12, 10, 9},
    {kRock, 17, 15, 13},          {kRockLight, 22, 20, 17},   {kRockLightest, 26, 25, 22},
    {kSnowShadow, 21, 23, 28},    {kSnow, 27, 28, 30},        {kSnowWhite, 31, 31, 31},
    {kDesertShadow, 20, 14, 7},   {kDesertDark, 24, 18, 10},  {kDesert, 27, 22, 13},
    {kDesertLight, 29, 25, 17},   {kMesaDark, 16, 8, 5},      {kMesa, 22, 12, 7},
    {kMesaLight, 26, 17, 10},     {kRiver, 8, 17, 26},        {kRiverLight, 14, 22, 29},
    {kRoadDark, 18, 14, 8},       {kRoad, 24, 20, 12},        {kRoadLight, 27, 24, 16},
    {kWoodDark, 11, 6, 3},        {kWood, 17, 10, 5},         {kWoodLight, 22, 14, 7},
    {kRoofDark, 17, 4, 4},        {kRoof, 25, 7, 6},          {kRoofLight, 30, 13, 9},
    {kRoofBlue, 7, 11, 22},       {kWall, 28, 26, 20},        {kWallDark, 21, 19, 14},
    {kStone, 20, 20, 21},         {kStoneDark, 13, 13, 15},   {kWindow, 5, 5, 8},
    {kAdobe, 27, 21, 14},         {kAdobeDark, 21, 15, 9},
};

// Requires one table entry per name, counted as kColourCount minus one; it counts entries only, so
// a duplicated index alongside a missing one would still pass, and the later duplicate would win
// in make_palette.
static_assert(sizeof(kColours) / sizeof(kColours[0]) == kColourCount - 1,
              "every named colour needs exactly one entry");

} // namespace

std::array<std::uint16_t, 256> make_palette()
{
    // Unnamed entries stay black; no tile refers to them.
    std::array<std::uint16_t, 256> words{};
    for (const Rgb& c : kColours) {
        // Red takes bits 0 to 4, green bits 5 to 9 and blue bits 10 to 14, leaving bit 15 clear;
        // kSnowWhite's 31, 31, 31 becomes 31 + 992 + 31744 = 0x7FFF.
        words[c.index] = static_cast<std::uint16_t>(c.r | (c.g << 5) | (c.b << 10));
    }
    return words;
}

} // namespace demo
