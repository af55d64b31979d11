#pragma once
// Towns on good sites, and the roads between them.
#include "parvane-demo-world/demo_map.h"

namespace demo {

void add_towns(World& w);
void add_roads(World& w);

} // namespace demo
