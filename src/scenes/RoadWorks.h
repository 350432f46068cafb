// What closes a road for the day: striped barrier boards on their feet with amber lamps across
// the road, a line of cones before them and a warning sign, with the works (a trench and a heap
// of gravel) behind. One mesh for a closure, in its frame: across the road along x, the truck
// coming from -z.
#pragma once

#include "scenes/Geometry3d.h"

#include <string_view>

namespace hr {

inline constexpr std::string_view kRoadWorksMesh = "haulroad:roadworks";
Geometry roadWorksGeometry(float roadWidth);

} // namespace hr
