// What stands beside the roads, merged into one mesh for the whole map: kerbs and street lamps
// in town, marker posts and direction signs out of town.
#pragma once

#include "scenes/Geometry3d.h"
#include "scenes/World.h"

#include <string_view>

namespace hr {

inline constexpr std::string_view kRoadsideMesh = "haulroad:roadside";

Geometry roadsideGeometry(const World& world);

} // namespace hr
