#pragma once
// Rivers from the mountains to the sea, one of them through the opening view.
#include "parvane-demo-world/demo_map.h"

namespace demo {

void add_rivers(World& w);

} // namespace demo
