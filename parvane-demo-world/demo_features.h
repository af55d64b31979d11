#pragma once
// The features painted over a ground tile: relief, rivers, roads, bridges and towns.
#include "parvane-demo-world/demo_paint.h"

namespace demo {

Tile paint_mountain(const Tile& ground, int shape, bool snowy);
Tile paint_mesa(const Tile& ground, int shape);
Tile paint_hill(const Tile& ground, int shape, bool dune);
Tile paint_river(unsigned links, const Tile& ground);
Tile paint_river_mouth(const Tile& coast, unsigned mask, unsigned variant, int land_dir);
Tile paint_road(unsigned links, const Tile& ground, bool desert);
Tile paint_bridge(bool road_east_west, const Tile& ground);
Tile paint_town(int design, const Tile& ground);

} // namespace demo
