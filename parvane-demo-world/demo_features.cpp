// Tiles drawn on top of a ground texture: relief, waterways, roads, towns.

#include <algorithm>
#include <cmath>
#include <vector>

#include "parvane-demo-world/demo_directions.h"
#include "parvane-demo-world/demo_features.h"
#include "parvane-demo-world/demo_noise.h"
#include "parvane-demo-world/demo_palette.h"

namespace demo {
namespace {

// Seed given to every hash32 call in this file, together with pixel coordinates and a per-feature
// value.
constexpr std::uint64_t feature_seed = 0xFEA7u;

// A triangle with its apex at column x and row top, widening linearly to half_base on each side at
// the tile's bottom edge, row 8.
struct Peak {
    double x, top, half_base;
};

// Peaks listed back to front; a zero half_base ends the list.
constexpr Peak peak_shapes[4][2] = {
    {{3.5, 0.5, 4.7}, {0, 0, 0}},
    {{5.5, 2.5, 3.2}, {2.5, 0.5, 4.0}},
    {{5.5, 1.5, 3.4}, {2.5, 0.5, 3.6}},
    {{4.5, 1.5, 5.2}, {0, 0, 0}},
};

void draw_peak(Tile& t, const Peak& p, bool snowy)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            if (py < p.top) continue;
            const double half = (py - p.top) / (8.0 - p.top) * p.half_base;
            const double dx = px - p.x;
            if (std::abs(dx) > half + 0.01) continue;
            // Hashing p.x × 4 gives each peak of a pair its own speckle pattern (22 and 10 for the
            // peaks at 5.5 and 2.5).
            const unsigned h = hash32(feature_seed, x, y, static_cast<std::int64_t>(p.x * 4)) % 100;
            // Pixels within one pixel of the slanted edge form the rim, which is shaded apart from
            // the inside.
            const bool rim = std::abs(dx) > half - 1.0;
            // Snow reaches 4.2, 4.7 or 5.2 rows below the apex depending on h, which makes the
            // snow line ragged.
            const double snow_line = 4.2 + (h % 3) * 0.5;
            std::uint8_t c;
            if (snowy && py - p.top < snow_line) {
                // dx <= 0.01 is the west half, including the ridge column where dx is 0 (pixel 3
                // for a peak at 3.5).
                c = dx <= 0.01 ? colour::snow : colour::snow_shadow;
                if (h < 8) c = colour::snow_white;
            } else if (dx <= 0.01) {
                // The lit west face, with a bright ridge line.
                c = std::abs(dx) <= 0.01 ? colour::rock_lightest : rim ? colour::rock : colour::rock_light;
                if (h < 10) c = colour::rock;
            } else {
                c = rim ? colour::rock_darkest : colour::rock;
                if (h < 12) c = colour::rock_dark;
            }
            pixel(t, x, y) = c;
        }
    }
}

// An ellipse centred at (cx, cy), usually near or below the bottom edge, so only its top shows. u
// + v < -0.7 is the lit upper left. The right part and the upper rim outside d 0.85 are dark.
void draw_mound(Tile& t, double cx, double cy, double rx, double ry)
{
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const double u = (x + 0.5 - cx) / rx;
            const double v = (y + 0.5 - cy) / ry;
            const double d = u * u + v * v;
            if (d > 1.0) continue;
            pixel(t, x, y) = u + v < -0.7                        ? colour::hill_light
                             : u > 0.55 || (d > 0.85 && v < 0.5) ? colour::hill_dark
                                                                 : colour::hill;
        }
    }
}

struct Point {
    double x, y;
};

// Rivers and roads cross tile edges at these points, three pixels wide.
Point edge_point(int dir_index)
{
    // The indices follow Dir order: 0 north, 1 east, 2 south, 3 west. 3.5 is the middle of the
    // 8-pixel edge, so a half width of 1.5 covers pixel centres 2.5 to 4.5, which are columns or
    // rows 2 to 4.
    switch (dir_index) {
    case 0: return {3.5, 0.0};
    case 1: return {8.0, 3.5};
    case 2: return {3.5, 8.0};
    default: return {0.0, 3.5};
    }
}

// Projects p onto line ab and clamps the parameter to 0..1, so beyond the ends the distance is to
// the nearer end. A zero-length segment counts as the point a.
double segment_distance(Point a, Point b, Point p)
{
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    double s = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0;
    s = std::clamp(s, 0.0, 1.0);
    const double dx = a.x + s * vx - p.x, dy = a.y + s * vy - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The centre line of a river or road joining the linked edges: a smooth
// curve through the middle for two links, spokes from the middle otherwise.
std::vector<Point> link_polyline(int first, int second)
{
    const Point centre{3.5, 3.5};
    std::vector<Point> line;
    // A negative second asks for a straight spoke from the edge to the centre.
    if (second < 0) {
        line = {edge_point(first), centre};
        return line;
    }
    const Point a = edge_point(first), b = edge_point(second);
    // A quadratic Bézier with the tile centre as its control point, sampled at 25 points. North to
    // east passes (4.625, 2.625) at s = 0.5.
    for (int i = 0; i <= 24; ++i) {
        const double s = i / 24.0, r = 1.0 - s;
        line.push_back(
            {r * r * a.x + 2 * r * s * centre.x + s * s * b.x, r * r * a.y + 2 * r * s * centre.y + s * s * b.y});
    }
    return line;
}

// Bit d of links stands for direction index d. Exactly two links make one curve; one, three or
// four links make spokes. No links leaves best at 1e9, so nothing is close enough to be painted.
double link_distance(unsigned links, Point p)
{
    std::vector<int> dirs;
    for (int d = 0; d < 4; ++d) {
        if ((links >> d) & 1u) dirs.push_back(d);
    }
    std::vector<std::vector<Point>> lines;
    if (dirs.size() == 2) {
        lines.push_back(link_polyline(dirs[0], dirs[1]));
    } else {
        for (int d : dirs) lines.push_back(link_polyline(d, -1));
    }
    double best = 1e9;
    for (const auto& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            best = std::min(best, segment_distance(line[i - 1], line[i], p));
        }
    }
    return best;
}

// The lowest set direction index, or 0 for an empty mask.
int first_link(unsigned links)
{
    for (int d = 0; d < 4; ++d) {
        if ((links >> d) & 1u) return d;
    }
    return 0;
}

// h is 0..99: 14 values give light, 10 give dark, and the remaining 76 give plain road.
std::uint8_t road_shade(unsigned h) { return h < 14 ? colour::road_light : h < 24 ? colour::road_dark : colour::road; }

// On sand the usual road colour would vanish, so desert tracks are darker.
std::uint8_t track_shade(unsigned h)
{
    return h < 14 ? colour::road : h < 24 ? colour::desert_shadow : colour::road_dark;
}

// Swaps rows and columns, so a drawing running north-south turns into one running east-west.
// Applying it twice gives back the original tile.
Tile transpose(const Tile& t)
{
    Tile out{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) out[static_cast<std::size_t>(x * 8 + y)] = t[static_cast<std::size_t>(y * 8 + x)];
    }
    return out;
}

// Town art, one string per row. '.' keeps the ground texture.
constexpr const char* town_art[5][8] = {
    {"Rrr::Rrr", "rrd::rrd", "wow::wow", "::::::::", "::::::::", "Rrr::.T.", "rrd::TTt", "wow::.p."},
    {".T.::Rrr", "TTt::rrd", ".p.::wow", "::::::::", "::::::::", "Rrr::Rrr", "rrd::rrd", "wow::wow"},
    {"Rrr::.s.", "rrd::bbb", "wow::sos", "::::::::", "::::::::", "Rrr::Rrr", "rrd::rrd", "wow::wow"},
    {"Rr.::.Rr", "sSs::sSs", "s.RrrdsS", "::rrrd::", "::soos::", "sSs::sSs", "Rr.::.Rr", "sSs::sSs"},
    {"Rrr::.T.", "rrd::TTT", "aoa::.p.", "::::::::", "::::::::", "Rrr::Rrr", "rrd::rrd", "aoa::aoA"},
};

// ':' is road speckled by h. Any character not listed, such as '.', keeps the ground pixel beneath
// it.
std::uint8_t art_colour(char ch, std::uint8_t ground, unsigned h)
{
    switch (ch) {
    case ':': return road_shade(h);
    case 'R': return colour::roof_light;
    case 'r': return colour::roof;
    case 'd': return colour::roof_dark;
    case 'b': return colour::roof_blue;
    case 'w': return colour::wall;
    case 'o': return colour::window;
    case 's': return colour::stone;
    case 'S': return colour::stone_dark;
    case 'a': return colour::adobe;
    case 'A': return colour::adobe_dark;
    case 'T': return colour::forest_light;
    case 't': return colour::forest_dark;
    case 'p': return colour::trunk;
    default: return ground;
    }
}

} // namespace

Tile paint_mountain(const Tile& ground, int shape, bool snowy)
{
    Tile t = ground;
    // shape % 4 picks the peak set; entries with zero half_base are skipped. Peaks are drawn in
    // list order, so the front one overwrites the back one where they overlap.
    for (const Peak& p : peak_shapes[shape % 4]) {
        if (p.half_base > 0) draw_peak(t, p, snowy);
    }
    enforce_dominant(t, snowy ? colour::snow : colour::rock);
    return t;
}

// Each butte has a flat top half_top wide at row top and widens by 0.55 per row below it. A single
// butte at row 5 has half = 1.6 + 1.65 = 3.25.
Tile paint_mesa(const Tile& ground, int shape)
{
    Tile t = ground;
    // Flat-topped buttes with sloping, banded flanks; shape 1 is a pair.
    struct Butte {
        double x;
        int top;
        double half_top;
    };
    const Butte one[] = {{3.5, 2, 1.6}};
    const Butte two[] = {{5.5, 3, 1.0}, {2.0, 2, 1.2}};
    const Butte* buttes = shape % 2 ? two : one;
    const int count = shape % 2 ? 2 : 1;
    for (int b = 0; b < count; ++b) {
        const Butte& bt = buttes[b];
        for (int y = bt.top; y < 8; ++y) {
            const double half = bt.half_top + 0.55 * (y - bt.top);
            for (int x = 0; x < 8; ++x) {
                const double dx = x + 0.5 - bt.x;
                if (std::abs(dx) > half + 0.01) continue;
                // East of half × 0.5 the flank is dark. The top row is light, and rows 2, 5, …
                // below the top get a dark band on the west side.
                std::uint8_t c = dx > half * 0.5 ? colour::mesa_dark : colour::mesa;
                if (y == bt.top)
                    c = colour::mesa_light;
                else if ((y - bt.top) % 3 == 2 && dx <= half * 0.5)
                    c = colour::mesa_dark;
                pixel(t, x, y) = c;
            }
        }
    }
    enforce_dominant(t, colour::mesa);
    return t;
}

// For each column within r of cx, the crest row is cy − 0.6·√(r² − dx²), truncated. For cx 2.5, cy
// 5 and r 2.8, dx 0 gives row 3 for the crest and row 4 for its shadow. Rows outside 0..7 are
// skipped, so a dune with cy 8 or 8.5 shows only in part.
void draw_dune(Tile& t, double cx, double cy, double r)
{
    // A flattened arc: lit crest with its shadow just below, darker lee side.
    for (int x = 0; x < 8; ++x) {
        const double dx = x + 0.5 - cx;
        if (std::abs(dx) > r) continue;
        const int y = static_cast<int>(cy - 0.6 * std::sqrt(r * r - dx * dx));
        if (y >= 0 && y < 8) pixel(t, x, y) = dx < 0.5 ? colour::desert_light : colour::desert_dark;
        if (y + 1 >= 0 && y + 1 < 8) pixel(t, x, y + 1) = dx < 0.0 ? colour::desert_dark : colour::desert_shadow;
    }
}

Tile paint_hill(const Tile& ground, int shape, bool dune)
{
    Tile t = ground;
    if (dune) {
        draw_dune(t, shape % 2 ? 5.0 : 2.5, 5.0, 2.8);
        draw_dune(t, shape % 2 ? 1.5 : 6.0, shape % 2 ? 8.5 : 8.0, 2.4);
        return t;
    }
    // shape % 3 picks one broad mound, a pair of mounds, or a single medium mound.
    switch (shape % 3) {
    case 0: draw_mound(t, 3.5, 8.0, 4.6, 5.8); break;
    case 1:
        draw_mound(t, 5.5, 6.0, 3.0, 3.6);
        draw_mound(t, 2.2, 7.8, 3.2, 4.2);
        break;
    default: draw_mound(t, 4.5, 7.5, 4.2, 4.6); break;
    }
    enforce_dominant(t, colour::hill);
    return t;
}

// Water covers everything within 1.5 of the centre lines, and a dark grass bank reaches out to
// 2.5.
Tile paint_river(unsigned links, const Tile& ground)
{
    Tile t = ground;
    int count = 0;
    for (int d = 0; d < 4; ++d) count += (links >> d) & 1u;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Point p{x + 0.5, y + 0.5};
            double d = link_distance(links, p);
            if (count == 1) {
                // A spring: a round pool set back from the river's outflow.
                const int out = first_link(links);
                // The pool centre sits 0.8 px from the middle, away from the outflow; for a north
                // outflow it is at y 4.3. Subtracting 0.9 makes the water reach a radius of 2.4.
                const double dx = p.x - 3.5 + 0.8 * step_col[out], dy = p.y - 3.5 + 0.8 * step_row[out];
                d = std::min(d, std::sqrt(dx * dx + dy * dy) - 0.9);
            }
            const unsigned h = hash32(feature_seed, links, x, y) % 100;
            if (d < 1.5)
                pixel(t, x, y) = h < 12 ? colour::river_light : colour::river;
            else if (d < 2.5)
                pixel(t, x, y) = colour::grass_darkest;
        }
    }
    enforce_dominant(t, colour::river);
    return t;
}

Tile paint_river_mouth(const Tile& coast, unsigned mask, unsigned variant, int land_dir)
{
    Tile t = coast;
    const Point from = edge_point(land_dir), to = edge_point(opposite(land_dir));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The channel is water wherever boundary_level exceeds -0.02, while banks need more
            // than 0.24, so the water reaches further toward the sea than the banks do.
            const double g = boundary_level(mask, x + 0.5, y + 0.5, variant);
            const double d = segment_distance(from, to, {x + 0.5, y + 0.5});
            // The channel runs through the beach; its banks stop at the sand.
            if (d < 1.5 && g > -0.02)
                pixel(t, x, y) = colour::river;
            else if (d < 2.5 && g > 0.24)
                pixel(t, x, y) = colour::grass_darkest;
        }
    }
    return t;
}

Tile paint_road(unsigned links, const Tile& ground, bool desert)
{
    Tile t = ground;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (link_distance(links, {x + 0.5, y + 0.5}) < 1.5) {
                const unsigned h = hash32(feature_seed, 5, x, y) % 100;
                pixel(t, x, y) = desert ? track_shade(h) : road_shade(h);
            }
        }
    }
    enforce_dominant(t, desert ? colour::road_dark : colour::road);
    return t;
}

Tile paint_bridge(bool road_east_west, const Tile& ground)
{
    // Drawn for a road running east-west; the other way is the transpose.
    Tile t = paint_river(north_bit | south_bit, road_east_west ? ground : transpose(ground));
    // The deck spans columns 1 to 5 between rails on rows 1 and 5. Columns 0, 6 and 7 between the
    // rails get road, which meets the edges at rows 2 to 4, where the link points lie.
    for (int x = 0; x < 8; ++x) {
        const bool deck = x >= 1 && x <= 5;
        for (int y = 1; y <= 5; ++y) {
            const bool rail = y == 1 || y == 5;
            if (rail && deck)
                pixel(t, x, y) = colour::wood_dark;
            else if (!rail && deck)
                pixel(t, x, y) = x % 2 ? colour::wood : colour::wood_light;
            else if (!rail)
                pixel(t, x, y) = road_shade(hash32(feature_seed, 9, x, y) % 100);
        }
    }
    return road_east_west ? t : transpose(t);
}

Tile paint_town(int design, const Tile& ground)
{
    // Starts from an empty tile, but every pixel is then set from the art, with '.' cells copied
    // from ground. design % 5 picks the art.
    Tile t{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const unsigned h = hash32(feature_seed, design, x, y) % 100;
            pixel(t, x, y) = art_colour(town_art[design % 5][y][x], ground[static_cast<std::size_t>(y * 8 + x)], h);
        }
    }
    enforce_dominant(t, colour::roof);
    return t;
}

} // namespace demo
